/*
 * Appends trace events to a rich-text document and turns that document back into bytes for a
 * plain-text file. Both directions meet at the line feed: CR LF is reduced to it on the way in and
 * put back on the way out.
 */
#include "CmLib/ui/monitor/SQLMonitorHistory.h"

#include "CmLib/ui/common/CmColors.h"
#include "CmLib/ui/monitor/SQLMonitorEvent.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace orv::monitor {

namespace {

struct HistoryStyle
{
    const char *family;
    bool bold;
    bool underline;
    TColor color;
};

constexpr int pointSize = 9;
constexpr HistoryStyle ruleStyle{"Courier New", true, false, clBlue};
constexpr HistoryStyle timeStyle{"Courier New", true, true, clBlue};
constexpr HistoryStyle textStyle{"Arial", false, false, clWindowText};

QTextCharFormat charFormat(const HistoryStyle &style)
{
    QTextCharFormat format;
    format.setFontFamilies({QString::fromLatin1(style.family)});
    format.setFontPointSize(pointSize);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(style.underline);
    format.setForeground(orv::ui::toQColor(style.color));
    return format;
}

// The document's paragraphs end at a line feed.
QString paragraphs(const QString &text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void appendHistory(QTextDocument &history, const SQLMonitorEvent &event)
{
    QTextCursor cursor(&history);
    cursor.movePosition(QTextCursor::End);
    // One edit block makes the three inserts a single undo step and a single layout update.
    cursor.beginEditBlock();
    cursor.insertText(QString(75, u'_') + u'\n', charFormat(ruleStyle));
    cursor.insertText(event.timeText + u'\n', charFormat(timeStyle));
    cursor.insertText(paragraphs(event.text) + u'\n', charFormat(textStyle));
    cursor.endEditBlock();
}

QByteArray historyPlainText(const QTextDocument &history)
{
    // An event with the one line X gives the rule, the time, X, an empty line and an empty tail
    // after the last feed; just that tail is dropped. An empty history leaves no lines, so the
    // file is the mark's line alone.
    QStringList lines = history.toPlainText().split(u'\n');
    // The break that ends the last line opens no line of its own.
    if (lines.last().isEmpty())
        lines.removeLast();
    QByteArray out = "\xEF\xBB\xBF\r\n";
    for (const QString &line : std::as_const(lines))
        out += line.toUtf8() + "\r\n";
    return out;
}

} // namespace orv::monitor
