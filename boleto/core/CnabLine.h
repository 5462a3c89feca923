#pragma once

#include "boleto/core/CnabTextCache.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QString>
#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace orv {

// One line of a CNAB file as a reader sees it: fields by 1-based inclusive positions, read
// with the conversions the files use. A field beyond the end of a short line reads blank.
// Given a cache, texts equal to the same field's on an earlier line share its string. Given
// a field, every reading notes there the positions it reads, so that a failure can name them.
class CnabLine
{
public:
    struct Faixa
    {
        int de;
        int ate;
    };

    // The stretches of positions a reading went through, joined where they touch.
    struct Posicoes
    {
        QVarLengthArray<Faixa, 8> faixas;

        void incluir(int from, int to);
    };

    explicit CnabLine(QStringView line, CnabTextCache *texts = nullptr, Faixa *campo = nullptr)
        : m_line(line), m_texts(texts), m_campo(campo)
    {
    }
    // The line keeps a view: a temporary text would be gone before the fields are read.
    explicit CnabLine(QString &&, CnabTextCache * = nullptr, Faixa * = nullptr) = delete;

    // The same line, noting in `lidas` every position read through it.
    CnabLine registrando(Posicoes &lidas) const
    {
        CnabLine line(*this);
        line.m_lidas = &lidas;
        return line;
    }
    // The same line, on which a date left blank fails as any text that is no date does,
    // instead of reading as none: for the date every detail carries, its occurrence's.
    CnabLine exigindoData() const
    {
        CnabLine line(*this);
        line.m_dataExigida = true;
        return line;
    }

    QStringView view(int from, int to) const
    {
        if (m_lidas) [[unlikely]]
            m_lidas->incluir(from, to);
        if (m_campo)
            *m_campo = {from, to};
        // What mid() gives, without its general cases: this runs for every field of a line.
        const qsizetype start = std::clamp<qsizetype>(from - 1, 0, m_line.size());
        const qsizetype end = std::min<qsizetype>(to, m_line.size());
        return QStringView(m_line.data() + start, std::max<qsizetype>(0, end - start));
    }
    // In the header: a reader takes a dozen texts a line, and the call cost more than its work.
    QString text(int from, int to) const
    {
        const QStringView v = view(from, to);
        return m_texts ? m_texts->text(from, false, v) : v.toString();
    }
    QString trimmed(int from, int to) const;
    bool startsWith(QStringView prefix) const { return view(1, static_cast<int>(prefix.size())) == prefix; }
    QChar at(int position) const;
    bool isBlank(int from, int to) const;

    // Whole number (leading blanks allowed); a field that is not one, a blank one included (a
    // detail's occurrence code), fails with the integer conversion message.
    std::int64_t integer(int from, int to) const;
    // Any text but a number (read as parseIntegerOr does) is fallback.
    std::int64_t integerOr(int from, int to, std::int64_t fallback) const;
    // The same for a number that may stand anywhere within its positions, between blanks; a
    // field the bank left blank (a header's sequence) is 0.
    std::int64_t trimmedInteger(int from, int to) const;
    // Digits as cents, read as parseCentsAmount does.
    Currency amount(int from, int to) const;
    // Dates; a date the bank left blank is no date (0), unless read through exigindoData().
    // "ddmmyy": a two-digit year above 69 is 19yy; alwaysTwenty reads every year as 20yy.
    DateTime ddmmyy(int from, bool alwaysTwenty = false) const;
    DateTime ddmmyyyy(int from) const;
    DateTime yyyymmdd(int from) const;
    // The same where a date of zeros (or a blank one) means no date: 0.
    DateTime ddmmyyOuZero(int from, bool alwaysTwenty = false) const;
    DateTime ddmmyyyyOuZero(int from) const;
    DateTime yyyymmddOuZero(int from) const;
    // A field of nothing but "0" and blanks.
    bool isZeroOrBlank(int from, int to) const;
    // The inscription kind most files use: "01" (or "1") a person, "02" (or "2") a company,
    // anything else tiOutro.
    TTipoInscricao inscricao(int from, int to) const;

private:
    // Whether a date field of this width reads as no date: left blank, and none asked for.
    bool semData(QStringView v, int width) const;

    QStringView m_line;
    CnabTextCache *m_texts;
    Faixa *m_campo;
    Posicoes *m_lidas = nullptr;
    bool m_dataExigida = false;
};

} // namespace orv
