#pragma once

#include "boleto/core/CnabValues.h"
#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

// The record engine: a CNAB record is a table of positioned fields, each with a width, a
// format and a source. A layout whose fields leave a gap or overlap, or that does not come
// out 240 or 400 characters long (or the length a bank's layout gives), is refused when it
// is built.
namespace orv {

enum class CnabFormat : std::uint8_t {
    Literal,          // written unchanged (UTF-8 in the source); exactly as wide as the field
    AsStored,         // a stored code written unchanged; a value of another width is refused
    Number,           // FormatarCampo right-aligned, fill "0"; integers must fit
    NumberOrBlank,    // an integer as Number, or blanks when the source gives no value
    NumberLastDigits, // as Number, but an integer keeps its last digits: a count the bank lets
                      // run on past its field (a file's sequence) starts over there
    NumberLeftSpace,  // an integer's digits left-aligned, fill " "; must fit
    // (The Number formats refuse a negative integer: its sign is no digit.)
    Text,             // FormatarCampo left-aligned, fill " "
    RightSpace,       // FormatarCampo right-aligned, fill " "
    LeftZero,         // FormatarCampo left-aligned, fill "0"
    Padded,           // PreencherDireita with " ": case and accents kept
    // (AsStored and Padded refuse a control character and one Windows-1252 has no byte for.)
    Blank,            // spaces
    Zeros,            // "0" repeated
    Cents,            // an amount in whole cents, right-aligned with "0"; must fit
    Ddmmyy,
    DdmmyyOrZeros,    // "000000" for no date
    DdmmyyOrNines,    // "999999" for no date
    Ddmmyyyy,
    DdmmyyyyOrZeros,  // "00000000" for no date
    DdmmyyyySlash,    // "dd/mm/yyyy"
    Yyyymmdd,
    YyyymmddOrZeros,  // "00000000" for no date
    Hhmmss,
};
constexpr int kCnabFormats = static_cast<int>(CnabFormat::Hhmmss) + 1;

// What a source gives a field: a text, an integer (or a currency for Cents) or a date. An
// integer a writer computed (a product, a total) may be past 64 bits: the field's check names
// it as it is.
// A text the source returns by reference (a property of the title) is only viewed, since
// the line is written before the source's data can change; a computed text is owned.
class FieldValue
{
public:
    enum class Kind : std::uint8_t { None, Text, Integer, Date };
    // How a text is made of what the source gave: as it is, its digits alone, or parts joined.
    enum class Composition : std::uint8_t { Plain, Digits, Joined };
    static constexpr int kMaxParts = 6;

    FieldValue() = default;
    FieldValue(const QString &text) : m_view(text), m_kind(Kind::Text) {}
    explicit FieldValue(QStringView text) : m_view(text), m_kind(Kind::Text) {}
    FieldValue(QString &&text) : m_owned(std::move(text)), m_view(m_owned), m_kind(Kind::Text) {}
    // Code tables' texts are a few characters: counted here rather than by a library call.
    FieldValue(const char16_t *text) : m_view(text, std::char_traits<char16_t>::length(text)), m_kind(Kind::Text) {}
    FieldValue(int value) : m_integer(value), m_kind(Kind::Integer) {}
    FieldValue(std::int64_t value) : m_integer(value), m_kind(Kind::Integer) {}
    FieldValue(cnab::Int128 value) : m_integer(value), m_kind(Kind::Integer) {}
    FieldValue(double date) : m_date(date), m_kind(Kind::Date) {}

    // The digits of a text alone, as ExtrairDigitos gives them (a CPF typed with dots and
    // dashes), made where the line is written instead of into a string of their own.
    static FieldValue digitsOf(const QString &text) { return FieldValue(text, Composition::Digits); }
    // Only viewed: a temporary would be gone before the line is written.
    static FieldValue digitsOf(QString &&) = delete;

    // Texts the title holds, written as one with `separator` between them (a street, its
    // number and complement), joined where the line is written.
    template <class... Parts>
    static FieldValue joined(char16_t separator, const QString &first, const Parts &...rest)
    {
        static_assert(sizeof...(rest) < kMaxParts, "too many parts");
        return FieldValue(separator, {&first, &rest...});
    }

    FieldValue(const FieldValue &) = delete;
    FieldValue &operator=(const FieldValue &) = delete;

    Kind kind() const { return m_kind; }
    Composition composition() const { return m_composition; }
    // The text of a Plain value; the others are made by RecordLayout::put.
    QStringView text() const { return m_view; }
    cnab::Int128 integer() const { return m_integer; }
    DateTime date() const { return m_date; }
    // The parts of a Joined value and their separator.
    const QString *const *parts() const { return m_parts; }
    int partCount() const { return m_partCount; }
    char16_t separator() const { return m_separator; }

private:
    FieldValue(const QString &text, Composition composition)
        : m_view(text), m_kind(Kind::Text), m_composition(composition)
    {
    }
    FieldValue(char16_t separator, std::initializer_list<const QString *> parts)
        : m_kind(Kind::Text)
        , m_composition(Composition::Joined)
        , m_partCount(static_cast<std::uint8_t>(parts.size()))
        , m_separator(separator)
    {
        std::copy(parts.begin(), parts.end(), m_parts);
    }

    QString m_owned;
    QStringView m_view;
    cnab::Int128 m_integer = 0;
    DateTime m_date = 0;
    const QString *m_parts[kMaxParts];   // set for Joined values only
    Kind m_kind = Kind::None;
    Composition m_composition = Composition::Plain;
    std::uint8_t m_partCount = 0;
    char16_t m_separator = 0;
};

struct FieldPlace
{
    int position;   // 1-based
    int width;
    CnabFormat format;
    const char *name;      // the source's name, for messages
    const char *literal;   // Literal only, UTF-8
};

// The geometry of a record, checked when built; the bank-independent part of a layout.
class RecordLayout
{
public:
    // length 0: a CNAB record, 240 or 400 characters; otherwise the length the bank gives.
    RecordLayout(const char *name, QList<FieldPlace> places, int length = 0);

    const char *name() const { return m_name; }
    int length() const { return m_length; }
    const QList<FieldPlace> &places() const { return m_places; }

    // Throws when a field does not start where the previous ended, a literal does not fill
    // its field, or the record is not of its length (240 or 400 when none is given).
    static void check(const char *name, const QList<FieldPlace> &places, int length = 0);

    // The characters of a literal as the line holds them.
    static QString literalText(const char *literal);

protected:
    // Writes one value into its place of a line being built.
    static void put(QChar *line, const FieldPlace &place, const FieldValue &value);
    // The same for the values of one format.
    using Writer = void (*)(QChar *line, const FieldPlace &place, const FieldValue &value);
    static Writer writerOf(CnabFormat format);

private:
    template <CnabFormat Format>
    static void putAs(QChar *line, const FieldPlace &place, const FieldValue &value);
    // put() for a text a source gave as digits to pick or parts to join.
    static void putComposed(QChar *line, const FieldPlace &place, const FieldValue &value);

    const char *m_name;
    QList<FieldPlace> m_places;
    int m_length = 0;
};

// A layout whose fields take their values from a context of the writer's choosing.
template <class Ctx>
class Record : public RecordLayout
{
public:
    using Source = FieldValue (*)(const Ctx &);

    struct Field
    {
        FieldPlace place;
        Source source;
        // The value is the payee's alone (or a constant): the same on the lines of titles that
        // share the payee.
        bool ofPayee = false;
    };

    // The last line of a record written for a payee, whose payee's fields the next line of a
    // title that shares the payee takes as they are.
    struct PayeeLine
    {
        const void *payee = nullptr;
        const RecordLayout *record = nullptr;
        QString line;
    };

    Record(const char *name, std::initializer_list<Field> fields) : Record(name, 0, fields) {}

    // A record of a length of the bank's own (a short header line, say).
    Record(const char *name, int comprimento, std::initializer_list<Field> fields)
        : RecordLayout(name, placesOf(fields), comprimento)
    {
        // A field without a source (literals, blanks, zeros) is the same on every line: it is
        // written once into the prepared line, and only the others are written per line.
        m_prepared = QString(length(), u' ');
        for (const Field &f : fields) {
            if (!f.source)
                put(m_prepared.data(), f.place, FieldValue());
            else if (f.ofPayee)
                m_sourced.append({f.place, f.source, writerOf(f.place.format)});
            else
                m_ofTitle.append(m_sourced.emplaceBack(Sourced{f.place, f.source, writerOf(f.place.format)}));
        }
        m_ofPayee = m_ofTitle.size() != m_sourced.size();
    }

    QString write(const Ctx &ctx) const
    {
        // A line of its own from the start: a copy of the prepared one would be shared, then
        // copied again when first written.
        QString line(m_prepared.size(), Qt::Uninitialized);
        QChar *out = line.data();
        std::copy_n(m_prepared.constData(), m_prepared.size(), out);
        for (const Sourced &f : m_sourced)
            f.writer(out, f.place, f.source(ctx));
        return line;
    }

    // The same line, its payee's fields copied from the last line `kept` holds when that was
    // written for the same payee (the fields are formatted once for the titles that share a
    // payee). A new payee's line is written whole, its fields in their order, as write() does.
    QString write(const Ctx &ctx, const void *payee, PayeeLine &kept) const
    {
        if (!m_ofPayee)
            return write(ctx);
        if (kept.payee != payee || kept.record != this) {
            kept.payee = nullptr;   // a field that fails leaves nothing half kept
            kept.line = write(ctx);
            kept.payee = payee;
            kept.record = this;
            return kept.line;
        }
        QString line(m_prepared.size(), Qt::Uninitialized);
        QChar *out = line.data();
        std::copy_n(kept.line.constData(), kept.line.size(), out);
        for (const Sourced &f : m_ofTitle)
            f.writer(out, f.place, f.source(ctx));
        return line;
    }

private:
    static QList<FieldPlace> placesOf(std::initializer_list<Field> fields)
    {
        QList<FieldPlace> out;
        out.reserve(fields.size());
        for (const Field &f : fields)
            out.append(f.place);
        return out;
    }

    struct Sourced
    {
        FieldPlace place;
        Source source;
        Writer writer;
    };

    QString m_prepared;
    QList<Sourced> m_sourced;   // in the line's order
    QList<Sourced> m_ofTitle;   // the same without the payee's
    bool m_ofPayee = false;     // whether any field is the payee's
};

// Row builders, so a layout reads like the bank's own table:
//   lit(1, "01REMESSA01"), num(27, 4, "CodigoAgencia", src), text(...), blank(20, 7), ...
namespace rec {

template <class Ctx>
using Field = typename Record<Ctx>::Field;

// The literal is UTF-8 ("01REMESSA01COBRANÇA" is 19 characters wide).
template <class Ctx>
Field<Ctx> lit(int position, const char *literal)
{
    return {{position, static_cast<int>(RecordLayout::literalText(literal).size()), CnabFormat::Literal,
             literal, literal},
            nullptr};
}
template <class Ctx>
Field<Ctx> blank(int position, int width)
{
    return {{position, width, CnabFormat::Blank, "brancos", nullptr}, nullptr};
}
template <class Ctx>
Field<Ctx> zeros(int position, int width)
{
    return {{position, width, CnabFormat::Zeros, "zeros", nullptr}, nullptr};
}
template <class Ctx>
Field<Ctx> field(int position, int width, CnabFormat format, const char *name,
                 typename Record<Ctx>::Source source)
{
    return {{position, width, format, name, nullptr}, source};
}
// A field whose value is the payee's alone (its agency, account, CNPJ): see Record::write.
template <class Ctx>
Field<Ctx> payee(int position, int width, CnabFormat format, const char *name, typename Record<Ctx>::Source source)
{
    return {{position, width, format, name, nullptr}, source, true};
}

} // namespace rec

} // namespace orv
