/*
 * Builds number patterns and texts from the settings, and judges whether a typed text fits the
 * integer and decimal places. Reading and checking both strip the thousands separators first, so
 * grouped and plain texts count alike.
 */
#include "CmLib/ui/edits/SpockNumberFormat.h"

#include "CmLib/ui/common/CmCommon.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

namespace orv::ui {

namespace {

QString withoutThousands(const QString &text)
{
    return QString(text).remove(formatSettings().thousandSeparator);
}

} // namespace

QString SpockNumberFormat::DisplayPattern(bool withDecimals) const
{
    QString pattern;
    // IntegerPlaces 3 gives "000" with LeftZeros and "##0" without; the last 0 keeps a digit for
    // values below 1.
    if (LeftZeros)
        pattern = QString(IntegerPlaces, u'0');
    else
        pattern = QString(std::max(IntegerPlaces - 1, 0), u'#') + u'0';
    if (UseSeparator)
        pattern += u',';
    if (withDecimals)
        pattern += u'.' + QString(DecimalPlaces, RightZeros ? u'0' : u'#');
    return pattern;
}

QString SpockNumberFormat::Format(bool isNull, double value, bool withDecimals, bool focused) const
{
    // In the focus nothing is left empty: a null value is then formatted as 0.
    if ((isNull && NullEmpty && !focused) || (!isNull && value == 0 && ZeroEmpty && !focused))
        return QString();
    return formatFloat(DisplayPattern(withDecimals), isNull ? 0.0 : value);
}

QString SpockNumberFormat::EditingForm(const QString &formatted)
{
    return withoutThousands(formatted);
}

std::optional<double> SpockNumberFormat::Parse(const QString &text)
{
    return tryStrToFloat(withoutThousands(text));
}

bool SpockNumberFormat::AcceptsText(const QString &text) const
{
    QString t = withoutThousands(text);
    double number = 0;
    if (t != QLatin1String("-") && !TryTextToFloat(t, number))
        return false;
    if (t.contains(u'-'))
        t.remove(0, 1);
    const qsizetype separator = t.indexOf(formatSettings().decimalSeparator);
    // p is the separator's 1-based position, or one past the end. "123,45" gives p = 4: 6 - 4 = 2
    // decimals and p - 1 = 3 integer digits.
    const qsizetype p = separator < 0 ? t.size() + 1 : separator + 1;
    if (t.size() - p > DecimalPlaces)
        return false;
    return IntegerPlaces == 0 || p <= IntegerPlaces + 1;
}

} // namespace orv::ui
