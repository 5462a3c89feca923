#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace orv::monitor {

// An event of the data layer's trace as the SQL monitor keeps it.
struct SQLMonitorEvent
{
    // "hh:mm:ss.zzz".
    QString timeText;
    // The event's lines without the ones that only name the application ("[Application:
    // Zaza]"), each ended by CR LF.
    QString text;

    static SQLMonitorEvent from(const QString &eventText, const QDateTime &eventTime);

    // The text on one line, as the event list keeps it: every line break as "</br>".
    QString listText() const;
    // The list's text with its line breaks back (CR LF).
    static QString fromListText(const QString &listText);
};

} // namespace orv::monitor
