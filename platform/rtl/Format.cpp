/*
 * Expands Delphi-style format strings with a list of variants. run copies plain text and hands
 * each "%" to specifier, which parses index, alignment, width and precision, takes the value with
 * next and lets convert turn it into text by the type letter. Real numbers go through
 * DecimalDigits or floatToStr, with separators and currency layout from the settings. fail throws
 * ConvertError, so no partial text comes back then.
 */
#include "platform/rtl/Format.h"

#include "platform/rtl/ConvertError.h"
#include "platform/rtl/DecimalDigits.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"

namespace orv {

namespace {

// Serves a single run: m_out and m_argIndex are not reset, and the arguments and settings are held
// by reference, so they must outlive it.
class Formatter
{
public:
    Formatter(QStringView format, const QVariantList &args, const FormatSettings &settings)
        : m_format(format), m_args(args), m_settings(settings) {}

    QString run()
    {
        qsizetype i = 0;
        while (i < m_format.size()) {
            const QChar c = m_format.at(i++);
            if (c != u'%') {
                m_out += c;
                continue;
            }
            if (i < m_format.size() && m_format.at(i) == u'%') {
                m_out += u'%';
                ++i;
                continue;
            }
            i = specifier(i);
        }
        return m_out;
    }

private:
    // Never returning lets convert end in this call without a value.
    [[noreturn]] void fail() const
    {
        throw ConvertError(u"Format '" + m_format.toString() + u"' invalid or incompatible with argument");
    }

    // Reads a number or "*" at i; -1 when there is none.
    int number(qsizetype &i)
    {
        // The number comes from the argument list, so "%*.*f" takes width, precision and value in
        // that order.
        if (i < m_format.size() && m_format.at(i) == u'*') {
            ++i;
            bool ok = false;
            const int n = next().toInt(&ok);
            if (!ok)
                fail();
            return n;
        }
        const qsizetype start = i;
        while (i < m_format.size() && m_format.at(i).isDigit())
            ++i;
        return i == start ? -1 : m_format.sliced(start, i - start).toInt();
    }

    const QVariant &next()
    {
        // An index set by "%5:d" is checked only here, when an argument is taken.
        if (m_argIndex >= m_args.size())
            fail();
        return m_args.at(m_argIndex++);
    }

    qsizetype specifier(qsizetype i)
    {
        // This number may be an index or a width; only a ":" after it tells. For "%1:-8.3d" with 7
        // and 42 it is index 1, then come left alignment, width 8 and precision 3, giving "042"
        // and five blanks.
        int n = number(i);
        if (i < m_format.size() && m_format.at(i) == u':') {   // argument index
            if (n < 0)
                n = 0;
            // Later specifiers go on from here: after "%0:s" a plain "%s" takes argument 1.
            m_argIndex = n;
            ++i;
            n = -1;
        }
        bool left = false;
        if (n < 0 && i < m_format.size() && m_format.at(i) == u'-') {
            left = true;
            ++i;
        }
        // n still holds a number only when no colon followed it, and then it is the width.
        int width = n >= 0 ? n : number(i);
        int precision = -1;
        if (i < m_format.size() && m_format.at(i) == u'.') {
            ++i;
            // A point without a number means precision 0, while no point at all leaves -1, the
            // mark for the type's default.
            precision = std::max(0, number(i));
        }
        if (i >= m_format.size())
            fail();
        const QChar type = m_format.at(i++).toLower();
        QString text = convert(type, next(), precision);
        // The width is a minimum; longer text is not cut.
        if (width > text.size())
            text = left ? text.leftJustified(width) : text.rightJustified(width);
        m_out += text;
        return i;
    }

    QString convert(QChar type, const QVariant &arg, int precision)
    {
        bool ok = true;
        switch (type.unicode()) {
        case 'd': {
            if (!isInteger(arg))
                fail();
            const qlonglong v = arg.toLongLong();
            // Negating as unsigned also handles the lowest 64-bit value, whose positive
            // counterpart a qlonglong cannot hold. The sign is added after the zeros, so -5 with
            // "%.3d" gives "-005".
            QString digits = QString::number(v < 0 ? -static_cast<qulonglong>(v) : static_cast<qulonglong>(v));
            if (precision > digits.size())
                digits = digits.rightJustified(precision, u'0');
            return v < 0 ? u'-' + digits : digits;
        }
        case 'u': {
            if (!isInteger(arg))
                fail();
            // Only the low 32 bits count, so -1 shows as 4294967295.
            QString digits = QString::number(static_cast<quint32>(arg.toLongLong()));
            return precision > digits.size() ? digits.rightJustified(precision, u'0') : digits;
        }
        case 'x': {
            if (!isInteger(arg))
                fail();
            // a 32-bit argument shows its 32-bit pattern, as a Delphi Integer does
            const bool wide = arg.typeId() == QMetaType::LongLong || arg.typeId() == QMetaType::ULongLong;
            // -1 gives eight F from an int and sixteen from a qlonglong.
            const qulonglong bits = wide ? arg.toULongLong() : static_cast<quint32>(arg.toLongLong());
            QString digits = QString::number(bits, 16).toUpper();
            return precision > digits.size() ? digits.rightJustified(precision, u'0') : digits;
        }
        case 'p':
            return QStringLiteral("%1").arg(arg.toULongLong(), 8, 16, QChar(u'0')).toUpper();
        case 's': {
            if (arg.typeId() != QMetaType::QString && arg.typeId() != QMetaType::QChar)
                fail();
            const QString s = arg.toString();
            // For text the precision is a maximum length: "%.2s" of "abc" gives "ab".
            return precision >= 0 ? s.left(precision) : s;
        }
        case 'f':
        case 'n':
        case 'm': {
            const double v = toDouble(arg, ok);
            if (!ok)
                fail();
            if (type == u'm')
                return money(v, precision);
            return fixed(v, precision < 0 ? 2 : precision, type == u'n');
        }
        case 'e': {
            const double v = toDouble(arg, ok);
            if (!ok)
                fail();
            return scientific(v, precision < 0 ? 15 : precision);
        }
        case 'g': {
            const double v = toDouble(arg, ok);
            if (!ok)
                fail();
            return general(v, precision < 0 ? 15 : precision);
        }
        default:
            fail();
        }
    }

    static bool isInteger(const QVariant &v)
    {
        // A bool is not in the list, so the numeric types that check here refuse it.
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
            return true;
        default:
            return false;
        }
    }

    static bool isFloat(const QVariant &v)
    {
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    }

    static double toDouble(const QVariant &v, bool &ok)
    {
        // The type decides, not the conversion: the text "1.5" is refused although QVariant could
        // read it.
        ok = isFloat(v) || isInteger(v);
        return v.toDouble();
    }

    QString fixed(double v, int decimals, bool thousands) const
    {
        const DecimalDigits d = DecimalDigits::fixed(v, decimals);
        QString integer = d.integerPart();
        if (integer.isEmpty())
            integer = QStringLiteral("0");
        // Going from the right keeps the positions still to come valid: 1234567 gets its
        // separators at 4 and then at 1.
        if (thousands)
            for (qsizetype pos = integer.size() - 3; pos > 0; pos -= 3)
                integer.insert(pos, m_settings.thousandSeparator);
        // A value that rounds to zero loses its sign: -0.001 at 2 decimals shows no minus.
        QString out = d.negative && !d.isZero() ? u'-' + integer : integer;
        if (decimals > 0)
            out += m_settings.decimalSeparator + d.fractionPart(decimals);
        return out;
    }

    QString money(double v, int precision) const
    {
        // The amount is written without a sign, as the layouts below place the minus or the
        // parentheses.
        const QString amount = fixed(std::fabs(v), precision < 0 ? m_settings.currencyDecimals : precision, true);
        const QString &cur = m_settings.currencyString;
        // A negative amount that rounds to zero takes the positive layout, at the same number of
        // decimals as shown.
        if (v >= 0 || DecimalDigits::fixed(v, precision < 0 ? m_settings.currencyDecimals : precision).isZero()) {
            switch (m_settings.currencyFormat) {
            case 0: return cur + amount;
            case 1: return amount + cur;
            case 3: return amount + u' ' + cur;
            default: return cur + u' ' + amount;
            }
        }
        // The negative forms of the Windows settings.
        switch (m_settings.negCurrFormat) {
        case 0: return u'(' + cur + amount + u')';
        case 1: return u'-' + cur + amount;
        case 2: return cur + u'-' + amount;
        case 3: return cur + amount + u'-';
        case 4: return u'(' + amount + cur + u')';
        case 5: return u'-' + amount + cur;
        case 6: return amount + u'-' + cur;
        case 7: return amount + cur + u'-';
        case 8: return u'-' + amount + u' ' + cur;
        case 10: return amount + u' ' + cur + u'-';
        case 11: return cur + u' ' + amount + u'-';
        case 12: return cur + u' ' + u'-' + amount;
        case 13: return amount + u'-' + u' ' + cur;
        case 14: return u'(' + cur + u' ' + amount + u')';
        case 15: return u'(' + amount + u' ' + cur + u')';
        default: return u'-' + cur + u' ' + amount;   // 9
        }
    }

    QString scientific(double v, int precision) const
    {
        const DecimalDigits d = DecimalDigits::significant(v, precision);
        // Dropped trailing zeros come back here, and for zero itself the padding supplies every
        // digit: precision 3 gives "000".
        const QString digits = d.digits.leftJustified(std::clamp(precision, 1, 15), u'0');
        // The digits stand for 0.ddd, while the output has one digit before the point: 1234.5 at
        // precision 3 is 123 with exponent 4, so it ends in E+003.
        const int exponent = d.isZero() ? 0 : d.exponent - 1;
        QString out = d.negative && !d.isZero() ? QStringLiteral("-") : QString();
        out += digits.left(1);
        if (digits.size() > 1)
            out += m_settings.decimalSeparator + digits.mid(1);
        out += (exponent < 0 ? u"E-" : u"E+") + QStringLiteral("%1").arg(std::abs(exponent), 3, 10, QChar(u'0'));
        return out;
    }

    QString general(double v, int precision) const
    {
        if (precision >= 15)
            return floatToStr(v, m_settings);
        const DecimalDigits d = DecimalDigits::significant(v, precision);
        return floatToStr(d.isZero() ? 0.0 : QString((d.negative ? u"-0." : u"0.") + d.digits + u'e'
                                                      + QString::number(d.exponent)).toDouble(),
                          m_settings);
    }

    QStringView m_format;
    const QVariantList &m_args;
    const FormatSettings &m_settings;
    // The argument next() hands out; it moves on by one each time, or to an index named in the
    // format.
    qsizetype m_argIndex = 0;
    QString m_out;
};

} // namespace

QString format(QStringView fmt, const QVariantList &args)
{
    return format(fmt, args, formatSettings());
}

QString format(QStringView fmt, const QVariantList &args, const FormatSettings &settings)
{
    return Formatter(fmt, args, settings).run();
}

} // namespace orv
