#include "CmLib/ui/monitor/SQLMonitorEvent.h"

#include "CmLib/core/framework/OrvText.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace orv::monitor {

namespace {

const QString lineBreakTag = QStringLiteral("</br>");

// Lines as a string list reads a text: a line ends at CR LF, CR or LF; a break at the end
// opens no further line.
QStringList textLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool namesTheApplication(const QString &line)
{
    return line.left(13).toUpper() == QLatin1String("[APPLICATION:");
}

} // namespace

SQLMonitorEvent SQLMonitorEvent::from(const QString &eventText, const QDateTime &eventTime)
{
    SQLMonitorEvent event;
    event.timeText = formatDateTime(u"hh:mm:ss.zzz", toDateTime(eventTime));
    for (const QString &line : textLines(eventText))
        if (!namesTheApplication(line))
            event.text += line + QStringLiteral("\r\n");
    return event;
}

QString SQLMonitorEvent::listText() const
{
    return OrvReplaceLineBreaks(text, lineBreakTag);
}

QString SQLMonitorEvent::fromListText(const QString &listText)
{
    return OrvReplaceWithCRLF(listText, lineBreakTag);
}

} // namespace orv::monitor
