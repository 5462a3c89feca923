#include "CmLib/ui/monitor/SQLMonitorEvent.h"

#include <gtest/gtest.h>

namespace {

using orv::monitor::SQLMonitorEvent;

TEST(SQLMonitorEvent, KeepsTheLinesButTheApplicationsName)
{
    const struct {
        const char *eventText;
        const char *text;
        const char *listText;
    } cases[] = {
        // As the data layer sends an event: the application's line, then the event's.
        {"[Application: Zaza]\nqryX: [Execute] select 1 from RDB$DATABASE\n",
         "qryX: [Execute] select 1 from RDB$DATABASE\r\n", "qryX: [Execute] select 1 from RDB$DATABASE</br>"},
        // A statement of several lines keeps them; any case of the name's mark is dropped.
        {"[application: Zaza]\r\nqryX: [Prepare] select *\r\nfrom CLIENTE\r[APPLICATION:x]\nwhere ID = 1",
         "qryX: [Prepare] select *\r\nfrom CLIENTE\r\nwhere ID = 1\r\n", "qryX: [Prepare] select *</br>from CLIENTE</br>where ID = 1</br>"},
        // The mark counts only at the start of a line.
        {" [Application: Zaza]\n", " [Application: Zaza]\r\n", " [Application: Zaza]</br>"},
        {"[Application: Zaza]\n", "", ""},
        {"", "", ""},
    };
    const QDateTime time(QDate(2024, 2, 3), QTime(9, 5, 7, 42));
    for (const auto &c : cases) {
        const SQLMonitorEvent event = SQLMonitorEvent::from(QString::fromLatin1(c.eventText), time);
        EXPECT_EQ(event.timeText, QStringLiteral("09:05:07.042"));
        EXPECT_EQ(event.text, QString::fromLatin1(c.text)) << c.eventText;
        EXPECT_EQ(event.listText(), QString::fromLatin1(c.listText)) << c.eventText;
        EXPECT_EQ(SQLMonitorEvent::fromListText(event.listText()), event.text) << c.eventText;
    }
}

} // namespace
