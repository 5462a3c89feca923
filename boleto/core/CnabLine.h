#pragma once

#include "CobrancaTypes.h"

#include <QtCore/QString>

#include <cstdint>

namespace orv {

// One line of a CNAB file as a reader sees it: fields by 1-based inclusive positions, read
// with the conversions the files use. A field beyond the end of a short line reads blank.
class CnabLine
{
public:
    explicit CnabLine(QStringView line) : m_line(line) {}

    QStringView view(int from, int to) const;
    QString text(int from, int to) const { return view(from, to).toString(); }
    QString trimmed(int from, int to) const { return view(from, to).trimmed().toString(); }
    bool startsWith(QStringView prefix) const { return m_line.startsWith(prefix); }
    QChar at(int position) const;
    bool isBlank(int from, int to) const;

    // Whole number; a field that is not one fails with the integer conversion message.
    std::int64_t integer(int from, int to) const;
    std::int64_t integerOr(int from, int to, std::int64_t fallback) const;
    // Digits as cents.
    Currency amount(int from, int to) const;
    // "ddmmyy": a two-digit year above 69 is 19yy; alwaysTwenty reads every year as 20yy.
    DateTime ddmmyy(int from, bool alwaysTwenty = false) const;
    DateTime ddmmyyyy(int from) const;
    // The inscription kind most files use: "01" (or "1") a person, "02" (or "2") a company,
    // anything else tiOutro.
    TTipoInscricao inscricao(int from, int to) const;

private:
    QStringView m_line;
};

} // namespace orv
