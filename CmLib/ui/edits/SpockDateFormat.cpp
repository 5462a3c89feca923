/*
 * Converts dates to and from the texts of a date edit and of string fields. Two constant tables
 * describe each display and storage format, and the methods pick their row by the current setting,
 * so masks, blank texts, lengths and part positions stay together. Parsing cuts the parts out by
 * fixed position, fills gaps from the defaults and has QDate check the result; formatting hands
 * the row's pattern to formatDateTime. Nothing is cached, so a changed setting counts from the
 * next call.
 */
#include "CmLib/ui/edits/SpockDateFormat.h"

#include "CmLib/ui/common/CmCommon.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatDateTime.h"

#include <iterator>

namespace orv::ui {

namespace {

// Where a part of the date stands in a text (from 0); length 0: the text has no such part.
struct Part
{
    int at = 0;
    int length = 0;

    bool present() const { return length > 0; }
    QString in(const QString &text) const { return text.mid(at, length).trimmed(); }
    // Outer blanks are trimmed, so "3 " reads as 3, but a blank between digits makes the whole
    // part 0.
    int valueIn(const QString &text) const { return in(text).toInt(); }   // 0 when no number
};

// The positions in the parts must match the mask, the pattern and the blank text of the same row;
// minimumLength is the length of that blank text.
struct DisplayRow
{
    TOrvDateDisplayFormat format;
    const char *mask;
    const char *pattern;
    const char *blank;
    int minimumLength;
    Part day, month, year;
};

constexpr DisplayRow Displays[] = {
    {dfDDMMAAAA, "!99/99/9999;1; ", "dd/mm/yyyy", "  /  /    ", 10, {0, 2}, {3, 2}, {6, 4}},
    {dfMMAAAA, "!99/9999;1; ", "mm/yyyy", "  /    ", 7, {}, {0, 2}, {3, 4}},
    {dfDDMM, "!99/99;1; ", "dd/mm", "  /  ", 5, {0, 2}, {3, 2}, {}},
};

struct StorageRow
{
    TOrvDateStorageFormat format;
    const char *pattern;
    int length;
    const char *sizeError;
    Part day, month, year;
};

// For "20240315" the first row reads the year from 0, the month from 4 and the day from 6: 2024, 3
// and 15.
constexpr StorageRow Storages[] = {
    {sfAAAAMMDD, "yyyymmdd", 8, "Invalid string size for \"AAAAMMDD\" date storage format", {6, 2}, {4, 2}, {0, 4}},
    {sfAAAAMM, "yyyymm", 6, "Invalid string size for \"AAAAMM\" date storage format", {}, {4, 2}, {0, 4}},
    {sfMMDD, "mmdd", 4, "Invalid string size for \"MMDD\" date storage format", {2, 2}, {0, 2}, {}},
};

// Both tables must have exactly three rows to match the parameter. A format found in no row falls
// back to the first one.
template <class Row, class Format>
const Row &rowOf(const Row (&rows)[3], Format format)
{
    for (const Row &row : rows)
        if (row.format == format)
            return row;
    return rows[0];
}

// QDate rejects impossible dates such as 31 April, and also a day, month or year of 0, which is
// how unfilled parts end up as no date.
std::optional<TDateTime> dateOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return toDateTime(date);
}

} // namespace

QString SpockDateFormat::EditMask() const
{
    return QString::fromLatin1(rowOf(Displays, DisplayFormat).mask);
}

QString SpockDateFormat::BlankText() const
{
    return QString::fromLatin1(rowOf(Displays, DisplayFormat).blank);
}

int SpockDateFormat::MinimumLength() const
{
    return rowOf(Displays, DisplayFormat).minimumLength;
}

int SpockDateFormat::StorageLength() const
{
    return rowOf(Storages, StorageFormat).length;
}

int SpockDateFormat::Pivot(const QDate &today) const
{
    // In 2024 the computed pivot is 2044 % 100 = 44. A BaseYear has to fit eight bits, since
    // ParseDisplay narrows the result.
    return BaseYear != 0 ? BaseYear : (today.year() + 20) % 100;
}

// A blank year or a month 0 take the defaults; the month/year format takes the first of the
// month unless the layout gives a day (today's day made the 31st of every 30-day month fail).
std::optional<TDateTime> SpockDateFormat::ParseDisplay(const QString &text, const QDate &today) const
{
    const DisplayRow &row = rowOf(Displays, DisplayFormat);
    if (text.size() < row.minimumLength)
        return std::nullopt;
    const int defaultYear = DefaultYear != 0 ? DefaultYear : today.year();
    const int defaultMonth = DefaultMonth != 0 ? DefaultMonth : today.month();
    // This default counts only for the month/year format; in the others the day read from the text
    // replaces it.
    int day = DefaultDay != 0 ? DefaultDay : (DisplayFormat == dfMMAAAA ? 1 : today.day());
    int month = defaultMonth;
    int year = defaultYear;
    if (row.year.present()) {
        // Only a blank year takes the default.
        std::int16_t typed = std::int16_t(row.year.in(text).isEmpty() ? defaultYear : row.year.valueIn(text));
        ExpandTwoDigitYear(typed, std::uint8_t(Pivot(today)));
        year = typed;
    }
    if (row.month.present() && row.month.valueIn(text) != 0)
        month = row.month.valueIn(text);
    // A blank day is not completed: it reads as 0 and gives no date. With today 10 March 2024 and
    // no defaults set, "15/  /    " is read as 15 March, its year starting from 2024.
    if (row.day.present())
        day = row.day.valueIn(text);
    return dateOf(year, month, day);
}

std::optional<TDateTime> SpockDateFormat::ParseStorage(const QString &text) const
{
    const StorageRow &row = rowOf(Storages, StorageFormat);
    // A longer text is accepted and its tail ignored. A text of blanks in full length passes too
    // and ends as no date, matching what FormatStorage writes for a blank.
    if (text.size() < row.length)
        throw Exception(QString::fromLatin1(row.sizeError));
    const int year = row.year.present() ? row.year.valueIn(text) : DefaultYear;
    const int month = row.month.present() ? row.month.valueIn(text) : DefaultMonth;
    const int day = row.day.present() ? row.day.valueIn(text) : DefaultDay;
    return dateOf(year, month, day);
}

QString SpockDateFormat::FormatDisplay(bool blank, TDateTime value, bool focused) const
{
    if (!blank && !(value == 0 && ZeroEmpty))
        return formatDateTime(QString::fromLatin1(rowOf(Displays, DisplayFormat).pattern), value);
    // A blank date in a focused edit always shows the separators, ready for typing; unfocused it
    // does so only with NullEmpty off.
    return !NullEmpty || focused ? BlankText() : QString();
}

QString SpockDateFormat::FormatStorage(bool blank, TDateTime value) const
{
    const StorageRow &row = rowOf(Storages, StorageFormat);
    // A blank is written as spaces in the full storage length, eight for yyyymmdd, so ParseStorage
    // does not raise its size error on it.
    return blank ? QString(row.length, u' ') : formatDateTime(QString::fromLatin1(row.pattern), value);
}

} // namespace orv::ui
