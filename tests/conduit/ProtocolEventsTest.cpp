// The sync events a protocol gets, on a copy of the demo database.

#include "conduit/ProtocolEvents.h"
#include "conduit/SyncDatabase.h"
#include "tests/conduit/ConduitSandbox.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using orv::test::ConduitSandbox;

namespace {

// An event as the table holds it: its code and the courier it names (0: none).
struct Event
{
    int acao;
    int courier;
};

} // namespace

// A record that comes back unsigned gets event 3 once for each time it went out: back again
// with no send between (a sync cut after its first commit leaves it on the handheld), it has
// its event already. What went out to one courier's handheld and back from another's are
// returns of their own (a protocol handed over to another courier while the first still
// carried it).
TEST(ProtocolEvents, AnUnsignedReturnIsLoggedOnceForEachSend)
{
    const struct
    {
        const char *what;
        QList<Event> before;
        int returnedBy;
        bool logged;
    } cases[] = {
        {"never sent", {}, 3, true},
        {"sent", {{1, 3}}, 3, true},
        {"back again with no send between", {{1, 3}, {3, 3}}, 3, false},
        {"sent again since", {{1, 3}, {3, 3}, {1, 3}}, 3, true},
        {"handed over: the new courier's return", {{1, 3}, {1, 5}, {3, 3}}, 5, true},
        {"handed over: the old courier's copy back again", {{1, 3}, {1, 5}, {3, 3}}, 3, false},
        {"a courier the database does not know, back again", {{1, 0}, {3, 0}}, 99, false},
    };
    ConduitSandbox sandbox;
    orv::voda::SyncDatabase database;
    const auto returns = [&] {
        return sandbox.value(QStringLiteral("select count(*) from PROTOCOLODIGI_VODA where PROTOCOLODIGIID = 2 and ACAO = 3"))
            .toInt();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList setUp{QStringLiteral("delete from PROTOCOLODIGI_VODA where PROTOCOLODIGIID = 2")};
        for (const Event &e : c.before)
            setUp << QStringLiteral("insert into PROTOCOLODIGI_VODA (PROTOCOLODIGIID, DATA, HORA, ACAO, SINCRONIZADORID) "
                                    "values (2, current_date, current_time, %1, %2)")
                         .arg(e.acao)
                         .arg(e.courier == 0 ? QStringLiteral("null") : QString::number(e.courier));
        sandbox.execute(setUp);
        const int before = returns();
        database.connect(sandbox.databaseName());
        EXPECT_TRUE(orv::voda::insertReturnEvent(database, 2, QDateTime::currentDateTime(), c.returnedBy));
        database.commit();
        EXPECT_EQ(returns() - before, c.logged ? 1 : 0);
    }
    // A protocol the database does not know gets nothing, and says so.
    database.connect(sandbox.databaseName());
    EXPECT_FALSE(orv::voda::insertReturnEvent(database, 9999, QDateTime::currentDateTime(), 3));
    database.commit();
    EXPECT_EQ(sandbox.value(QStringLiteral("select count(*) from PROTOCOLODIGI_VODA where PROTOCOLODIGIID = 9999")), 0);
}
