/*
 * Writes a date and time as text by walking a format once from left to right. Each run of a known
 * letter becomes a part of the date or time; other characters are copied, or replaced by a
 * separator from the settings. Letters that stand for a whole format, such as c or t, are expanded
 * by a recursive call that appends to the same output. The settings supply names, separators and
 * nested formats and must outlive the writer, which keeps only a reference.
 */
#include "platform/rtl/FormatDateTime.h"

#include "platform/rtl/FormatSettings.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

namespace orv {

namespace {

class DateTimeWriter
{
public:
    DateTimeWriter(TDateTime value, const FormatSettings &settings)
        : m_date(toQDate(value)), m_time(toQTime(value)), m_settings(settings) {}

    QString run(QStringView format)
    {
        append(format.isEmpty() ? QStringView(u"c") : format, 0);
        return m_out;
    }

private:
    // Nested formats (c, t, ddddd...) expand at most two levels deep, as Delphi does.
    void append(QStringView format, int depth)
    {
        // The settings may hold a format that names itself, such as a short date format containing
        // ddddd; the call at depth 2 writes nothing, which ends that recursion.
        if (depth >= 2)
            return;
        // Both belong to this call, so a nested format starts with no hour before it. Separators
        // and quoted text leave lastToken alone: in "hh:mm" the colon keeps H, so mm becomes
        // minutes, while in "dd/mm" the last letter is D and mm stays the month.
        QChar lastToken;
        bool use12Hour = false;
        qsizetype i = 0;
        while (i < format.size()) {
            const QChar start = format.at(i);
            QChar token = start.toUpper();
            if (token >= u'A' && token <= u'Z') {
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            const qsizetype count = runLength(format, i, start);
            switch (token.unicode()) {
            case 'Y':
                i += count;
                m_out += count <= 2 ? number(m_date.year() % 100, 2) : number(m_date.year(), 4);
                break;
            case 'M':
                i += count;
                if (count <= 2)
                    m_out += number(m_date.month(), int(count));
                else
                    m_out += count == 3 ? m_settings.shortMonthNames[m_date.month() - 1]
                                        : m_settings.longMonthNames[m_date.month() - 1];
                break;
            case 'D':
                i += count;
                // dayOfWeek is 1 for Monday to 7 for Sunday, so % 7 turns Sunday into 0, the first
                // entry of the name arrays.
                if (count <= 2)
                    m_out += number(m_date.day(), int(count));
                else if (count == 3)
                    m_out += m_settings.shortDayNames[m_date.dayOfWeek() % 7];
                else if (count == 4)
                    m_out += m_settings.longDayNames[m_date.dayOfWeek() % 7];
                else
                    append(count == 5 ? m_settings.shortDateFormat : m_settings.longDateFormat, depth + 1);
                break;
            case 'H': {
                i += count;
                // The marker is looked for after the hour and in this format only. With "h:nn
                // am/pm" 13:05 gives 13 % 12 = 1, so "1:05 pm"; midnight and noon give 0 and are
                // written as 12.
                use12Hour = use12Hour || hasAmPm(format.sliced(i));
                int hour = m_time.hour();
                if (use12Hour) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                m_out += number(hour, int(std::min<qsizetype>(count, 2)));
                break;
            }
            case 'N':
                i += count;
                m_out += number(m_time.minute(), int(std::min<qsizetype>(count, 2)));
                break;
            case 'S':
                i += count;
                m_out += number(m_time.second(), int(std::min<qsizetype>(count, 2)));
                break;
            case 'Z':
                i += count;
                // The width is a minimum: 7 ms is "7" for z and "007" for zzz, and 123 ms stays
                // "123" for z.
                m_out += number(m_time.msec(), int(std::min<qsizetype>(count, 3)));
                break;
            case 'T':
                i += count;
                append(count == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat, depth + 1);
                break;
            case 'C':
                i += count;
                append(m_settings.shortDateFormat, depth + 1);
                // Less than one second past midnight counts as a date without a time, so
                // 00:00:00.500 writes the date alone.
                if (m_time.msecsSinceStartOfDay() >= 1000) {
                    m_out += u' ';
                    append(m_settings.longTimeFormat, depth + 1);
                }
                break;
            case 'A':
                i = appendAmPm(format, i);
                break;
            case '/':
                ++i;
                m_out += m_settings.dateSeparator;
                break;
            case ':':
                ++i;
                m_out += m_settings.timeSeparator;
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the literal, so one kind can enclose the
                // other. Without a closing quote the rest of the format is literal.
                const qsizetype close = format.indexOf(start, i + 1);
                const qsizetype end = close < 0 ? format.size() : close;
                m_out += format.sliced(i + 1, end - i - 1);
                i = close < 0 ? end : close + 1;
                break;
            }
            default:
                m_out += start;
                ++i;
            }
        }
    }

    // Returns the index after what it consumed. aaaa has to be tried before aaa, which it also
    // starts with; an a that begins none of these markers is copied alone.
    qsizetype appendAmPm(QStringView format, qsizetype i)
    {
        const QStringView rest = format.sliced(i);
        const bool pm = m_time.hour() >= 12;
        if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
            m_out += rest.sliced(pm ? 3 : 0, 2);      // the format's own letters and case
            return i + 5;
        }
        if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
            m_out += rest.sliced(pm ? 2 : 0, 1);
            return i + 3;
        }
        if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
            m_out += pm ? m_settings.timePMString : m_settings.timeAMString;
            return i + 4;
        }
        if (rest.startsWith(u"aaaa", Qt::CaseInsensitive)) {
            m_out += m_settings.longDayNames[m_date.dayOfWeek() % 7];
            return i + 4;
        }
        if (rest.startsWith(u"aaa", Qt::CaseInsensitive)) {
            m_out += m_settings.shortDayNames[m_date.dayOfWeek() % 7];
            return i + 3;
        }
        m_out += format.at(i);
        return i + 1;
    }

    // The hour is on a 12-hour clock when an am/pm marker follows it outside quotes.
    static bool hasAmPm(QStringView rest)
    {
        QChar quote;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            const QChar c = rest.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c.toUpper() == u'A') {
                // The same three markers as in appendAmPm; the day names aaa and aaaa do not
                // switch the clock.
                const QStringView r = rest.sliced(i);
                if (r.startsWith(u"am/pm", Qt::CaseInsensitive) || r.startsWith(u"a/p", Qt::CaseInsensitive)
                    || r.startsWith(u"ampm", Qt::CaseInsensitive))
                    return true;
            }
        }
        return false;
    }

    // The result is at least 1, so the scan moves on; case is ignored, so "Dd" counts as 2.
    static qsizetype runLength(QStringView format, qsizetype from, QChar c)
    {
        qsizetype n = 1;
        while (from + n < format.size() && format.at(from + n).toUpper() == c.toUpper())
            ++n;
        return n;
    }

    static QString number(int value, int digits)
    {
        return QStringLiteral("%1").arg(value, digits, 10, QChar(u'0'));
    }

    QDate m_date;
    QTime m_time;
    const FormatSettings &m_settings;
    QString m_out;
};

} // namespace

QString formatDateTime(QStringView format, TDateTime value)
{
    return formatDateTime(format, value, formatSettings());
}

QString formatDateTime(QStringView format, TDateTime value, const FormatSettings &settings)
{
    return DateTimeWriter(value, settings).run(format);
}

} // namespace orv
