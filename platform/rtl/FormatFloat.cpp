/*
 * Writes a double in the layout of a format string, or in a general form when the format is empty.
 * formatFloat cuts the format into sections and picks one by the sign of the value and by whether
 * it rounds to zero. Section counts the placeholders, DecimalDigits supplies the rounded digits,
 * and FloatWriter walks the section text a second time to put them in place. Both walks must
 * recognise the same quotes, points and exponents, or digits would land on the wrong placeholders.
 */
#include "platform/rtl/FormatFloat.h"

#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/FormatSettings.h"

#include <QtCore/QList>

namespace orv {

namespace {

// What one section of the format asks for.
struct Section
{
    QStringView text;
    int placeholdersBefore = 0;   // digit placeholders before the decimal point
    int placeholdersAfter = 0;
    int minIntegerDigits = 0;     // from the first "0" before the point
    int minDecimals = 0;          // up to the last "0" after the point
    bool thousands = false;
    bool scientific = false;

    // Placeholders are numbered from 0 across the point. In "#,##0.00" the first zero is number 3,
    // the point comes after 4 and the last zero ends at 6, which gives 4 before, 2 after, at least
    // 4 - 3 = 1 integer digit and 6 - 4 = 2 decimals.
    explicit Section(QStringView format) : text(format)
    {
        int count = 0;
        int firstZero = -1;
        int lastZero = 0;
        int decimalIndex = -1;
        for (qsizetype i = 0; i < format.size(); ++i) {
            const QChar c = format.at(i);
            if (c == u'#' || c == u'0') {
                if (c == u'0') {
                    if (firstZero < 0)
                        firstZero = count;
                    lastZero = count + 1;
                }
                ++count;
            } else if (c == u'.') {
                if (decimalIndex < 0)
                    decimalIndex = count;
            } else if (c == u',') {
                thousands = true;
            } else if ((c == u'E' || c == u'e') && i + 1 < format.size()
                       && (format.at(i + 1) == u'+' || format.at(i + 1) == u'-')) {
                scientific = true;
                break;                      // exponent digits are not mantissa placeholders
            } else if (c == u'\'' || c == u'"') {
                // Placeholders and points inside quotes are text and must not be counted; an
                // unclosed quote runs to the end.
                const qsizetype close = format.indexOf(c, i + 1);
                i = close < 0 ? format.size() : close;
            }
        }
        if (decimalIndex < 0)
            decimalIndex = count;
        placeholdersBefore = decimalIndex;
        placeholdersAfter = count - decimalIndex;
        minIntegerDigits = firstZero < 0 || firstZero >= decimalIndex ? 0 : decimalIndex - firstZero;
        minDecimals = std::max(0, lastZero - decimalIndex);
    }
};

// Semicolons inside quotes do not cut. Empty sections are kept, so there is at least one entry and
// positions 0, 1 and 2 keep their meaning.
QList<QStringView> splitSections(QStringView format)
{
    QList<QStringView> sections;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype close = format.indexOf(c, i + 1);
            i = close < 0 ? format.size() - 1 : close;
        } else if (c == u';') {
            sections << format.sliced(start, i - start);
            start = i + 1;
        }
    }
    sections << format.sliced(start);
    return sections;
}

class FloatWriter
{
public:
    FloatWriter(const Section &section, const FormatSettings &settings)
        : m_section(section), m_settings(settings) {}

    QString write(const DecimalDigits &number, int exponent)
    {
        m_integer = number.integerPart();
        // With "00000-000" the value 1234567 is padded to 01234567 and comes out as "01234-567".
        if (m_integer.size() < m_section.minIntegerDigits)
            m_integer = QString(m_section.minIntegerDigits - m_integer.size(), u'0') + m_integer;
        m_fraction = number.fractionPart(m_section.placeholdersAfter);
        // Zeros that only a # asked for are dropped: with "0.0#" the fraction 50 becomes 5, and 00
        // becomes 0.
        while (m_fraction.size() > m_section.minDecimals && m_fraction.endsWith(u'0'))
            m_fraction.chop(1);
        m_exponent = exponent;

        const QStringView f = m_section.text;
        int placeholder = 0;
        bool pointDone = false;
        for (qsizetype i = 0; i < f.size(); ++i) {
            const QChar c = f.at(i);
            if (c == u'#' || c == u'0') {
                if (placeholder < m_section.placeholdersBefore)
                    writeIntegerPlaceholder(placeholder);
                else if (placeholder - m_section.placeholdersBefore < m_fraction.size())
                    m_out += m_fraction.at(placeholder - m_section.placeholdersBefore);
                ++placeholder;
            } else if (c == u'.') {
                // No point is written when no decimals are left, so "0.##" writes 3 as "3".
                if (!pointDone && !m_fraction.isEmpty())
                    m_out += m_settings.decimalSeparator;
                pointDone = true;
            } else if (c == u',') {
                // a flag, written nowhere
            } else if ((c == u'E' || c == u'e') && i + 1 < f.size() && (f.at(i + 1) == u'+' || f.at(i + 1) == u'-')) {
                i = writeExponent(f, i);
            } else if (c == u'\'' || c == u'"') {
                const qsizetype close = f.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? f.size() : close;
                m_out += f.sliced(i + 1, end - i - 1);
                i = end;
            } else {
                m_out += c;
            }
        }
        return m_out;
    }

private:
    // Integer digits right-aligned on the placeholders; digits beyond them go at the first.
    void writeIntegerPlaceholder(int placeholder)
    {
        // 1234567 on four placeholders has offset 3, so the first one writes "1234" and the others
        // one digit each. 5 on four placeholders has offset -3, and only the last one writes.
        const qsizetype size = m_integer.size();
        const qsizetype offset = size - m_section.placeholdersBefore;   // digits with no placeholder
        qsizetype from = offset + placeholder;
        const qsizetype to = from;
        if (placeholder == 0)
            from = 0;
        for (qsizetype j = std::max<qsizetype>(from, 0); j <= to; ++j) {
            if (j < 0 || j >= size)
                continue;
            m_out += m_integer.at(j);
            // Counts the digits still to come, so 1234567 gets separators after 1 (6 left) and 4
            // (3 left), and none after the last digit.
            const qsizetype left = size - 1 - j;
            if (m_section.thousands && left > 0 && left % 3 == 0)
                m_out += m_settings.thousandSeparator;
        }
    }

    // Returns the index of the last character used, since the caller's loop adds one. E+ also
    // writes a plus, E- only a minus; the zeros give the least number of digits, so 4 with "E+00"
    // is "E+04".
    qsizetype writeExponent(QStringView f, qsizetype i)
    {
        const bool plus = f.at(i + 1) == u'+';
        qsizetype j = i + 2;
        int digits = 0;
        while (j < f.size() && f.at(j) == u'0' && digits < 4) {
            ++digits;
            ++j;
        }
        m_out += f.at(i);
        if (m_exponent < 0)
            m_out += u'-';
        else if (plus)
            m_out += u'+';
        m_out += QStringLiteral("%1").arg(std::abs(m_exponent), std::max(digits, 1), 10, QChar(u'0'));
        return j - 1;
    }

    const Section &m_section;
    const FormatSettings &m_settings;
    QString m_integer;
    QString m_fraction;
    int m_exponent = 0;
    QString m_out;
};

QString formatSection(const Section &section, double value, const FormatSettings &settings, bool withSign)
{
    DecimalDigits number;
    int exponent = 0;
    if (section.scientific) {
        // number.exponent counts the digits before the point; what exceeds the placeholders moves
        // into the written exponent. 12345 with "0.00E+00" keeps 3 digits, 123 with exponent 5,
        // and 5 - 1 = 4 gives "1,23E+04". Zero keeps exponent 0.
        const int precision = std::max(1, section.placeholdersBefore + section.placeholdersAfter);
        number = DecimalDigits::significant(value, precision);
        if (!number.isZero()) {
            exponent = number.exponent - section.placeholdersBefore;
            number.exponent = section.placeholdersBefore;
        }
    } else {
        number = DecimalDigits::fixed(value, section.placeholdersAfter);
    }
    const QString text = FloatWriter(section, settings).write(number, exponent);
    return withSign ? u'-' + text : text;
}

} // namespace

QString formatFloat(QStringView format, double value)
{
    return formatFloat(format, value, formatSettings());
}

QString formatFloat(QStringView format, double value, const FormatSettings &settings)
{
    const QList<QStringView> sections = splitSections(format);
    if (sections.first().isEmpty() && sections.size() == 1)
        return floatToStr(value, settings);

    const Section first(sections.first());
    // The zero section applies to a value that is zero once rounded for the first section.
    const bool zero = first.scientific ? value == 0 : DecimalDigits::fixed(value, first.placeholdersAfter).isZero();
    // -0.004 with "0.00;(0.00)" rounds to zero and is therefore written by the first section as
    // "0,00", without parentheses or minus.
    if (zero) {
        if (sections.size() >= 3 && !sections.at(2).isEmpty())
            return formatSection(Section(sections.at(2)), 0.0, settings, false);
        return formatSection(first, 0.0, settings, false);
    }
    // A negative section gets the absolute value and supplies its own mark, such as parentheses;
    // when it is absent or empty, the first section is used with a minus before all its text.
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatSection(Section(sections.at(1)), -value, settings, false);
    return formatSection(first, std::fabs(value), settings, value < 0);
}

QString floatToStr(double value)
{
    return floatToStr(value, formatSettings());
}

QString floatToStr(double value, const FormatSettings &settings)
{
    const DecimalDigits d = DecimalDigits::significant(value, 15);
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // The plain form reaches from 0.00001, whose exponent is -4, up to 15 integer digits; 0.000001
    // has exponent -5 and is written with E.
    if (d.exponent > 15 || d.exponent < -4) {
        // scientific: d.ddddE+x without padding, as the general form writes it
        out += d.digits.left(1);
        if (d.digits.size() > 1)
            out += settings.decimalSeparator + d.digits.mid(1);
        out += u'E' + QString::number(d.exponent - 1);
        return out;
    }
    const QString integer = d.integerPart();
    out += integer.isEmpty() ? QStringLiteral("0") : integer;
    // As many decimals as digits remain after the integer part: 12.5 is 125 with exponent 2, so 3
    // - 2 = 1, and 0.05 is 5 with exponent -1, so 2.
    const QString fraction = d.fractionPart(std::max(0, int(d.digits.size()) - d.exponent));
    if (!fraction.isEmpty())
        out += settings.decimalSeparator + fraction;
    return out;
}

} // namespace orv
