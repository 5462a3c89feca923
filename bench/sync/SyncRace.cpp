// sync_race: a HotSync beside a dispatcher, many times over, on one database. The courier's
// handheld brings back its signed protocols (a `hotsync sync` process on the registered
// conduit, as in an office) while a dispatcher (assign-racer: a workspace's connection and
// read transaction in a process of its own, left running from one run to the next) gives
// other open protocols to another courier one after the other, with no pause; both start at
// the same instant. Between runs the sync's protocols and the dispatcher's are set back by one
// committed update each, as an office's rows are written again and again. A run over the
// limit hung; a sync whose conduit did not answer 0, or a dispatcher that met an engine's
// text, failed. Baselines in the same run: the dispatcher alone, the sync alone. On a local
// file (the lock folder's own server), then on the Firebird server at 127.0.0.1 when one answers. The goals of
// each engine: no run hung or failed (no assignment refused among them), and the dispatcher's
// longest assignment beside a HotSync at most 200 ms, a few of the sync's own statements
// (a figure for a machine at rest).

#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/Median.h"
#include "bench/sync/Office.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kCourier = 3;             // the HotSync's, Carlos
constexpr int kDispatched = 4;          // the courier the dispatcher gives protocols to
constexpr int kFirstProtocol = 1001;    // the sync's protocols; the dispatcher's are from 100001
constexpr int kAlone = 3;               // runs of each baseline
constexpr int kLimitMs = 120000;        // a run past it hung
constexpr int kLongestWaitMs = 200;     // the dispatcher's longest assignment beside a HotSync
const QString kProgramFolder = QStringLiteral(ORV_PROGRAM_FOLDER);
const QString kRacer = QStringLiteral(ORV_ASSIGN_RACER);

void run(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(program, arguments) != 0)
        fail(program + QStringLiteral(" failed"));
}

// Runs statements in one committed transaction.
void execute(const QString &database, const QStringList &statements)
{
    orv::IBDatabase db;
    db.setDatabaseName(database);
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")});
    db.open();
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(&db);
    transaction.startTransaction();
    for (const QString &text : statements) {
        TCmIBSQL sql;
        sql.setDatabase(&db);
        sql.setTransaction(&transaction);
        sql.setSql(text);
        sql.execQuery();
    }
    transaction.commit();
    db.close();
}

// One run's outcome.
struct Run
{
    bool hung = false;
    QString failure;
    qint64 syncMs = 0;
    qint64 longestAssignmentMs = -1;   // -1: no dispatcher
};

// The dispatcher, left running from one run to the next: each run it makes ready.R, waits for
// go.R and prints its line.
class Dispatcher
{
public:
    Dispatcher(const QString &database, const QString &folder, int runs)
        : m_folder(folder)
        , m_runs(runs)
    {
        m_process.start(kRacer, {QStringLiteral("race"), database, QString::number(kDispatched), QStringLiteral("shuffled"),
                                 folder + QStringLiteral("/ready"), folder + QStringLiteral("/go"), QString::number(runs)});
        if (!m_process.waitForStarted())
            fail(QStringLiteral("assign-racer did not start"));
    }
    // One that gave its every line ends by itself, its database closed; one still waiting for
    // runs (after a run that hung or failed) is ended.
    ~Dispatcher()
    {
        if (m_lines < m_runs || !m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool ready(int round)
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(m_folder + QStringLiteral("/ready.%1").arg(round))) {
            if (waited.elapsed() > 60000 || m_process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(2);
        }
        return true;
    }
    void go(int round) { QFile(m_folder + QStringLiteral("/go.%1").arg(round)).open(QIODevice::WriteOnly); }
    // Its line of the round, once it came: "won W lost L ms T longest M".
    bool lineCame() { return m_process.canReadLine() || (m_process.waitForReadyRead(0) && m_process.canReadLine()); }
    QByteArray line()
    {
        ++m_lines;
        return m_process.readLine().trimmed();
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    QString m_folder;
    int m_runs;
    int m_lines = 0;
    QProcess m_process;
};

class Race
{
public:
    Race(const QString &folder, const QString &host, int signatures, int protocols)
        : m_office(folder, host)
        , m_name(host.isEmpty() ? m_office.database() : host + u':' + m_office.database())
        , m_signatures(signatures)
    {
        // What the sync hands to the desktop (the signature summary) is noted, never shown.
        qputenv("ZAZA_DESKTOP_SHELL", QFile::encodeName(folder + QStringLiteral("/shell.txt")));
        run(kProgramFolder + QStringLiteral("/regsvr32"), {QStringLiteral("/s"), kProgramFolder + QStringLiteral("/libOrvVoda.so")});
        QStringList inserts;
        for (int id = kFirstProtocol; id < kFirstProtocol + signatures; ++id)
            inserts << QStringLiteral("insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, NAO_CLIENTE, RETIRADA, PRAZOLIMITE, "
                                      "VODA_PORTADORID) values (%1, 1, %2, 'F', 'N', current_date + 3, %3)")
                           .arg(id)
                           .arg(1 + id % 8)
                           .arg(kCourier);
        execute(m_name, inserts);
        run(kRacer, {QStringLiteral("prepare"), m_name, QString::number(protocols)});
    }

    QString name() const { return m_name; }

    // A run: the protocols set back, then the sync (unless not asked) and the dispatcher's
    // round (when there is a dispatcher) started at once.
    Run once(Dispatcher *dispatcher, int round, bool sync)
    {
        Run result;
        execute(m_name, {QStringLiteral("update PROTOCOLODIGI set STATUS = 1, ANEXO_PROTODIGI = null, ARQUIVADO = null, "
                                        "VODA_PORTADORID = %1 where ID between %2 and %3")
                             .arg(kCourier)
                             .arg(kFirstProtocol)
                             .arg(kFirstProtocol + m_signatures - 1)});
        run(kRacer, {QStringLiteral("reset"), m_name});
        m_office.signOnHandheld(kCourier, kFirstProtocol, m_signatures);
        if (dispatcher && !dispatcher->ready(round)) {
            result.failure = QStringLiteral("the dispatcher did not get ready: ") + dispatcher->errors();
            return result;
        }
        QElapsedTimer took;
        took.start();
        QProcess hotsync;
        if (sync)
            hotsync.start(kProgramFolder + QStringLiteral("/hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
        if (dispatcher)
            dispatcher->go(round);
        if (sync && !hotsync.waitForStarted())
            fail(QStringLiteral("hotsync did not start"));
        bool synced = !sync;
        bool dispatched = !dispatcher;
        QByteArray line;
        while (!(synced && dispatched) && took.elapsed() < kLimitMs) {
            if (!synced && hotsync.waitForFinished(5)) {
                synced = true;
                result.syncMs = took.elapsed();
            }
            if (!dispatched && dispatcher->lineCame()) {
                dispatched = true;
                line = dispatcher->line();
            } else if (!dispatched && !dispatcher->running()) {
                break;
            } else if (synced) {
                QThread::msleep(5);
            }
        }
        if (!synced) {
            hotsync.kill();
            hotsync.waitForFinished(10000);
        }
        result.hung = !synced || (!dispatched && dispatcher->running());
        if (result.hung)
            return result;
        if (sync) {
            const QString out = QString::fromLocal8Bit(hotsync.readAllStandardOutput());
            if (!out.contains(QStringLiteral("(vk37): 0")))
                result.failure = QStringLiteral("the sync failed: ") + out.trimmed().section(u'\n', -3);
        }
        if (dispatcher) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() != 8)
                result.failure += QStringLiteral(" the dispatcher failed: ") + dispatcher->errors();
            else
                result.longestAssignmentMs = words.at(7).toLongLong();
        }
        return result;
    }

private:
    Office m_office;
    QString m_name;
    int m_signatures;
};

// Every run of one engine, and its lines; false when a run hung or failed.
bool raceOn(const QString &engine, const QString &host, int runs, int signatures, int protocols)
{
    QTemporaryDir dir;
    Race race(dir.path(), host, signatures, protocols);
    int dispatchers = 0;
    const auto newDispatcher = [&](int rounds) {
        const QString folder = dir.filePath(QStringLiteral("dispatcher%1").arg(++dispatchers));
        QDir().mkpath(folder);
        return std::make_unique<Dispatcher>(race.name(), folder, rounds);
    };

    // The baselines: the sync alone, then the dispatcher alone.
    std::vector<double> syncAlone;
    for (int i = 0; i < kAlone; ++i) {
        const Run r = race.once(nullptr, 0, true);
        if (r.hung || !r.failure.isEmpty())
            fail(engine + QStringLiteral(": the sync alone failed: ") + r.failure);
        syncAlone.push_back(double(r.syncMs));
    }
    qint64 longestAlone = 0;
    {
        const auto alone = newDispatcher(kAlone);
        for (int round = 1; round <= kAlone; ++round) {
            const Run r = race.once(alone.get(), round, false);
            if (r.hung || !r.failure.isEmpty())
                fail(engine + QStringLiteral(": the dispatcher alone failed: ") + r.failure);
            longestAlone = std::max(longestAlone, r.longestAssignmentMs);
        }
    }

    int hung = 0, failed = 0;
    std::vector<double> syncBeside;
    qint64 longestBeside = 0;
    std::unique_ptr<Dispatcher> dispatcher;
    int round = 0;
    for (int i = 1; i <= runs; ++i) {
        if (!dispatcher) {
            dispatcher = newDispatcher(runs - i + 1);
            round = 0;
        }
        const Run r = race.once(dispatcher.get(), ++round, true);
        if (r.hung || !r.failure.isEmpty()) {
            r.hung ? ++hung : ++failed;
            std::printf("%s run %d: %s\n", qPrintable(engine), i, r.hung ? "hung" : qPrintable(r.failure));
            dispatcher.reset();   // a new dispatcher for the runs left
            continue;
        }
        syncBeside.push_back(double(r.syncMs));
        longestBeside = std::max(longestBeside, r.longestAssignmentMs);
    }
    std::printf("%s: %d HotSyncs of %d signatures beside a dispatcher of %d protocols: hung %d, failed %d\n",
                qPrintable(engine), runs, signatures, protocols, hung, failed);
    std::printf("%s: a HotSync %.0f ms alone, %.0f ms beside the dispatcher (medians); the dispatcher's longest "
                "assignment %lld ms alone, %lld ms beside the HotSync\n",
                qPrintable(engine), median(syncAlone), syncBeside.empty() ? 0.0 : median(syncBeside), longestAlone,
                longestBeside);
    const bool met = hung + failed == 0;
    printGoal(QStringLiteral("sync-race-%1").arg(engine), QStringLiteral("hung %1, failed %2 in %3 runs").arg(hung).arg(failed).arg(runs),
              QStringLiteral("== 0"), met);
    // A dispatcher waits for a few of the sync's statements at most, never for its whole
    // writing: a figure for a machine at rest.
    const bool waitMet = longestBeside <= kLongestWaitMs;
    printGoal(QStringLiteral("dispatcher-wait-%1").arg(engine), QStringLiteral("%1 ms").arg(longestBeside),
              QStringLiteral("<= %1 ms").arg(kLongestWaitMs), waitMet);
    return met && waitMet;
}

} // namespace

int main(int argc, char *argv[])
{
    const Arguments arguments(argc, argv,
                              "bench_sync_race [runs=40] [signatures=300] [protocols=3000] [engines=\"local server\"]\n"
                              "  runs        HotSyncs beside the dispatcher on each engine, at least 1\n"
                              "  signatures  signed protocols each HotSync takes back, at least 1\n"
                              "  protocols   protocols the dispatcher assigns beside each, at least 1\n"
                              "  engines     local (a file through the lock folder's own server), server (the one at 127.0.0.1,\n"
                              "              when it answers) or both",
                              4);
    const int runs = arguments.number(0, 40, 1);
    const int signatures = arguments.number(1, 300, 1);
    const int protocols = arguments.number(2, 3000, 1);
    const QStringList engines = arguments.words(3, QStringLiteral("local server"),
                                                {QStringLiteral("local"), QStringLiteral("server")});
    QCoreApplication app(argc, argv);
    bool allMet = true;
    if (engines.contains(QStringLiteral("local")))
        allMet = raceOn(QStringLiteral("local"), QString(), runs, signatures, protocols);
    if (engines.contains(QStringLiteral("server"))) {
        if (serverAnswers())
            allMet = raceOn(QStringLiteral("server"), QStringLiteral("127.0.0.1"), runs, signatures, protocols) && allMet;
        else
            std::printf("server: no server on 127.0.0.1:3050, skipped\n");
    }
    return allMet ? 0 : 1;
}
