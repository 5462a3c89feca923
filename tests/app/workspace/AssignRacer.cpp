// One station of a race for the same protocols: a process of its own on the database (a
// local file through the lock folder's server, shared with the other station), with the workspace's
// connection and read transaction, giving the race's protocols one after the other to its
// courier with no pause and no refresh after a loss.
//   assign-racer prepare <database> <count>   <count> open protocols with a document, nobody's,
//                                             IDs from 100001
//   assign-racer reset <database>             the race's protocols nobody's again, in one
//                                             committed update: each row keeps a back version
//                                             the next race's statements must collect
//   assign-racer race <database> <courier> same|shuffled <ready> <go> [rounds=1]
//   assign-racer save <database> <station> same|shuffled <ready> <go> [rounds=1]
// A race reads its protocols, makes the file <ready> and waits for the file <go>, so that the
// stations start at the same instant; "same" takes them by number, as the other station does,
// "shuffled" in an order of its own. "save" saves each protocol's note as a record window does
// (its transaction's writes wait for the user's save), won when saved, lost when another
// station was writing it. It prints "won W lost L ms T longest M" (T: from the start signal to
// its last protocol; M: the longest one assignment took, in ms) and ends with 0; a
// failure of the engine prints its text and ends with 1. With rounds given, the station stays
// running from one round to the next, its read transaction open as a workspace's is all day:
// round R makes <ready>.R, waits for <go>.R and prints its line.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "app/workspace/CourierAssignment.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/app/common/ProgramFolder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int firstId = 100001;

// Runs statements in one transaction, committed; each gets the id when it takes one.
void inOneTransaction(orv::IBDatabase &database,
                      const std::function<void(const std::function<void(const QString &, int)> &run)> &work)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(&database);
    transaction.startTransaction();
    work([&](const QString &text, int id) {
        orv::IBSQL sql;
        sql.setDatabase(&database);
        sql.setTransaction(&transaction);
        sql.setSql(text);
        if (sql.hasParam(QStringLiteral("ID")))
            sql.setParam(QStringLiteral("ID"), id);
        sql.execQuery();
    });
    transaction.commit();
}

void prepare(orv::IBDatabase &database, int count)
{
    inOneTransaction(database, [&](const auto &run) {
        run(QStringLiteral("delete from PROTOCOLODIGI where ID >= %1").arg(firstId), 0);
        for (int id = firstId; id < firstId + count; ++id) {
            run(QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE) "
                               "values (:ID, 1, 1, 2, current_date, current_date + 1)"),
                id);
            run(QStringLiteral("insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, VALOR) values (:ID, 1, 10)"),
                id);
        }
    });
}

void reset(orv::IBDatabase &database)
{
    inOneTransaction(database, [](const auto &run) {
        run(QStringLiteral("update PROTOCOLODIGI set VODA_PORTADORID = null where ID >= %1").arg(firstId), 0);
    });
}

// The workspace's read: its transaction, started as the window starts it, with the pending
// protocols read on it.
void openAsTheWorkspace(orv::IBDatabase &database, orv::IBTransaction &transaction)
{
    transaction.setDefaultDatabase(&database);
    transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    transaction.startTransaction();
    orv::IBSQL read;
    read.setDatabase(&database);
    read.setTransaction(&transaction);
    read.setSql(QStringLiteral("select ID from PROTOCOLODIGI where STATUS = 1 and coalesce(VODA_PORTADORID, 0) = 0"));
    read.execQuery();
    while (!read.eof())
        read.next();
    read.close();
}

// Waits, bounded, for a file to appear; polled often, so that both stations leave together.
bool waitForFile(const QString &path, int seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(path)) {
        if (waited.elapsed() > seconds * 1000)
            return false;
        QThread::usleep(200);
    }
    return true;
}

// What a station does to one protocol of the race: true when it had its way.
using Action = std::function<bool(int id)>;

// One round of a race: every protocol of the list, one after the other.
bool raceRound(const QList<int> &ids, const Action &act)
{
    QElapsedTimer took;
    took.start();
    int won = 0;
    int lost = 0;
    qint64 longest = 0;
    for (int id : ids) {
        QElapsedTimer one;
        one.start();
        try {
            act(id) ? ++won : ++lost;
        } catch (const std::exception &error) {
            std::fprintf(stderr, "%s\n", error.what());
            return false;
        }
        longest = std::max(longest, one.elapsed());
    }
    std::printf("won %d lost %d ms %lld longest %lld\n", won, lost, took.elapsed(), longest);
    std::fflush(stdout);
    return true;
}

// A record window's save of the protocol: its note changed and the change logged, in the
// window's transaction, committed as the window commits it; a protocol another station is
// writing is not saved (the window would say so and the user try again).
bool saveRecord(TClsDBDataModule &module, TOrvIBTransaction &record, int station, int id)
{
    try {
        if (!record.inTransaction())
            record.startTransaction();
        orv::IBSQL update;
        update.setDatabase(record.defaultDatabase());
        update.setTransaction(&record);
        update.setSql(QStringLiteral("update PROTOCOLODIGI set OBSERVACAO = :OBSERVACAO where ID = :ID"));
        update.setParam(QStringLiteral("OBSERVACAO"), QStringLiteral("Anotado na estação %1").arg(station));
        update.setParam(QStringLiteral("ID"), id);
        update.execQuery();
        module.WriteUserLog(&record, QStringLiteral("Protocolos"), QStringLiteral("frmProtocolo"),
                            QStringLiteral("Observação do protocolo %1 alterada.").arg(id), 0);
        record.commitRetaining();
        return true;
    } catch (const orv::IBError &error) {
        if (!error.isConflict())
            throw;
        record.rollbackRetaining();
        return false;
    }
}

// rounds < 1: one round, with the file names as given.
int race(TClsDBDataModule &module, bool save, int courier, bool shuffled, const QString &ready, const QString &go,
         int rounds)
{
    orv::IBDatabase &database = *module.dbMain;
    // Opened once, as a workspace left running keeps its read transaction from one
    // assignment to the next.
    orv::IBTransaction transaction;
    openAsTheWorkspace(database, transaction);
    QList<int> ids;
    {
        orv::IBSQL count;
        count.setDatabase(&database);
        count.setTransaction(&transaction);
        count.setSql(QStringLiteral("select ID from PROTOCOLODIGI where ID >= %1 order by ID").arg(firstId));
        count.execQuery();
        for (; !count.eof(); count.next())
            ids << count.value(0).toInt();
        count.close();
    }
    CourierAssignment assignment(&database, &transaction);
    // A record window's transaction: its writes wait for its user's save.
    TOrvIBTransaction record;
    record.setDefaultDatabase(&database);
    record.setParams(transaction.params());
    const Action act = save ? Action([&](int id) { return saveRecord(module, record, courier, id); })
                            : Action([&](int id) { return assignment.Assign(id, courier) == CourierAssignment::Outcome::Moved; });
    QRandomGenerator choice{quint32(courier)};
    for (int round = 1; round <= std::max(rounds, 1); ++round) {
        if (shuffled)
            std::shuffle(ids.begin(), ids.end(), choice);
        const QString suffix = rounds > 0 ? QStringLiteral(".%1").arg(round) : QString();
        QFile(ready + suffix).open(QIODevice::WriteOnly);
        if (!waitForFile(go + suffix, 60)) {
            std::fprintf(stderr, "no start signal within 60 s\n");
            return 1;
        }
        if (!raceRound(ids, act))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    const QString order = argc > 4 ? QString::fromLatin1(argv[4]) : QString();
    if (!((mode == QLatin1String("prepare") && argc == 4) || (mode == QLatin1String("reset") && argc == 3)
          || ((mode == QLatin1String("race") || mode == QLatin1String("save")) && (argc == 7 || argc == 8)
              && (order == QLatin1String("same") || order == QLatin1String("shuffled"))))) {
        std::fprintf(stderr, "usage: assign-racer prepare <database> <count> | reset <database> | "
                             "race|save <database> <courier> same|shuffled <ready> <go> [rounds]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const ProgramFolder state;
    try {
        std::unique_ptr<TClsDBDataModule> module(TClsDataModule::Create<TClsDBDataModule>(nullptr));
        module->dbMain->setDatabaseName(QString::fromLocal8Bit(argv[2]));
        module->dbMain->open();
        module->CmSQLGlobals->UsuarioID = 1;
        module->CmSQLGlobals->ModuloID = 10;
        if (mode == QLatin1String("prepare")) {
            prepare(*module->dbMain, std::atoi(argv[3]));
            return 0;
        }
        if (mode == QLatin1String("reset")) {
            reset(*module->dbMain);
            return 0;
        }
        return race(*module, mode == QLatin1String("save"), std::atoi(argv[3]), order == QLatin1String("shuffled"),
                    QString::fromLocal8Bit(argv[5]), QString::fromLocal8Bit(argv[6]), argc == 8 ? std::atoi(argv[7]) : 0);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
