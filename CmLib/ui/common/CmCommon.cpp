/*
 * Small helpers with no state of their own: bringing a control's page to the front, making
 * component names, and converting or trimming text, numbers and dates. Number parsing follows the
 * decimal separator of the shared format settings. The date parts are all taken through a
 * conversion to QDate.
 */
#include "CmLib/ui/common/CmCommon.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

void ShowControlPage(QWidget *control)
{
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget()) {
        // QTabWidget keeps its pages inside an internal QStackedWidget, so a page is a widget
        // whose parent is a stack and whose grandparent is a tab widget. Anything else makes the
        // climb go on to the next parent.
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *pages = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (!pages)
            continue;
        const int index = pages->indexOf(w);
        if (index >= 0 && pages->currentIndex() != index) {
            pages->setTabVisible(index, true);
            pages->setCurrentIndex(index);   // the page control's change notification
            w->raise();
        }
        // The climb ends at the innermost page control; those further out are not switched.
        return;
    }
}

QString UniqueComponentName(const QObject *owner, const QString &baseName)
{
    for (int n = 1;; ++n) {
        // The search covers nested children too. With Edit1 and Edit3 taken, the base name "Edit"
        // gives Edit2; without an owner it gives Edit1.
        const QString name = baseName + QString::number(n);
        if (!owner || !owner->findChild<QObject *>(name))
            return name;
    }
}

QString RemoveChars(const QString &text, const QString &chars)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if (!chars.contains(c))
            result.append(c);
    return result;
}

bool TryTextToFloat(const QString &text, double &value)
{
    if (text.isEmpty())
        return false;
    const QChar decimal = orv::formatSettings().decimalSeparator;
    // Characters are checked before converting, so blanks and thousands separators are refused
    // here. The output value stays untouched on every failure.
    for (QChar c : text)
        if (!c.isDigit() && c != u'+' && c != u'-' && c != u'E' && c != u'e' && c != decimal)
            return false;
    const std::optional<double> converted = orv::tryStrToFloat(QStringView(text).left(63));
    if (!converted)
        return false;
    value = *converted;
    return true;
}

QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText)
{
    // An empty search text matches everywhere without moving the position on, so the loop below
    // would never end.
    if (oldText.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(oldText, from); at >= 0; at = text.indexOf(oldText, from)) {
        result += QStringView(text).mid(from, at - from);
        result += newText;
        // Continues behind the match in the source text: replacing "aa" by "b" in "aaa" gives
        // "ba".
        from = at + oldText.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

QVariant IfThenVariant(bool condition, const QVariant &whenTrue, const QVariant &whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

void ExpandTwoDigitYear(std::int16_t &year, std::uint8_t pivot)
{
    // With a pivot of 50, 51 becomes 1951, 50 becomes 2050, 7 becomes 2007 and 999 becomes 1999.
    if (year >= 1000)
        return;
    if (year >= 900)
        year = std::int16_t(year + 1000);
    else if (year >= 100)
        year = std::int16_t(year + 2000);
    else if (year >= 10)
        year = std::int16_t(year + (year > pivot ? 1900 : 2000));
    else
        year = std::int16_t(year + 2000);
}

int DayOfDate(TDateTime date)
{
    return orv::toQDate(date).day();
}

int MonthOfDate(TDateTime date)
{
    return orv::toQDate(date).month();
}

int YearOfDate(TDateTime date)
{
    return orv::toQDate(date).year();
}

QString RightText(const QString &text, int count, bool pad)
{
    // Three characters of "12345" give "345"; "7" padded to three gives two blanks and "7".
    if (text.size() >= count)
        return text.right(count);
    return pad ? text.rightJustified(count, u' ') : text;
}

QString LeftText(const QString &text, int count, bool pad)
{
    if (text.size() >= count)
        return text.left(count);
    return pad ? text.leftJustified(count, u' ') : text;
}
