// sync_race: a HotSync beside another station, many times over, on one database. The courier's
// handheld brings back its signed protocols (a `hotsync sync` process on the registered
// conduit, as in an office) while the other station (assign-racer: a workspace's connection and
// read transaction in a process of its own, left running from one run to the next) writes the
// race's protocols one after the other, with no pause; both start at the same instant. The
// sync's protocols are the first of the race's. The rival: a dispatcher giving every open
// protocol nobody holds to another courier ("assign": the sync's own are not free, so it only
// reads them), or a record window saving each protocol's note ("save": it writes the very rows
// the sync archives, a few milliseconds each). Between runs the protocols are set back by one
// committed update each, as an office's rows are written again and again. A run over the
// limit hung; a sync whose log does not end well (the conduit answers 0 after a failure too),
// or a rival that met an engine's text, failed. Baselines in the same run: the rival alone,
// the sync alone. On a local file (the lock folder's own server), then on the Firebird server
// at 127.0.0.1 when one answers. The goals of each engine and rival: no run hung or failed,
// and the rival's longest write beside a HotSync at most 200 ms, a few of the sync's own
// statements (a figure for a machine at rest). A sync that leaves more than its one work folder
// (an undone try's copy of the handheld and its bitmaps) failed too. Printed beside them: the
// syncs that met a row being written and waited for it, and their waits in all.

#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/Median.h"
#include "bench/sync/Office.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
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
constexpr int kFirstProtocol = 100001;  // the race's protocols (assign-racer's), the sync's first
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
    int waits = 0;                     // rows being written the sync met and waited for
    qint64 longestAssignmentMs = -1;   // -1: no dispatcher
};

// What the sync's lines appended to the HotSync log say: how it ended, and how often it waited.
struct SyncLog
{
    bool endedWell = false;
    QString failure;   // the failure's line
    int waits = 0;
};

SyncLog readSyncLog(const QString &path, qint64 from)
{
    SyncLog read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(from))
        return read;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.contains(QStringLiteral("Trasferencia finalizada com sucesso. [ OK ]")))
            read.endedWell = true;
        if (line.contains(QStringLiteral("Erro durante sincronização")))
            read.failure = line.section(u'\t', 1);
        if (line.contains(QStringLiteral("está sendo alterado por outra estação: "))
            && line.endsWith(QStringLiteral("ela espera e faz de novo.")))
            ++read.waits;
    }
    return read;
}

// The rival, left running from one run to the next: each run it makes ready.R, waits for
// go.R and prints its line.
class Dispatcher
{
public:
    Dispatcher(const QString &database, const QString &rival, const QString &folder, int runs)
        : m_folder(folder)
        , m_runs(runs)
    {
        m_process.start(kRacer, {rival == u"assign" ? QStringLiteral("race") : rival, database,
                                 QString::number(kDispatched), QStringLiteral("shuffled"),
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
        run(kRacer, {QStringLiteral("prepare"), m_name, QString::number(std::max(protocols, signatures))});
    }

    QString name() const { return m_name; }

    // A run: the protocols set back, then the sync (unless not asked) and the dispatcher's
    // round (when there is a dispatcher) started at once.
    Run once(Dispatcher *dispatcher, int round, bool sync)
    {
        Run result;
        run(kRacer, {QStringLiteral("reset"), m_name});
        execute(m_name, {QStringLiteral("update PROTOCOLODIGI set STATUS = 1, ANEXO_PROTODIGI = null, ARQUIVADO = null, "
                                        "VODA_PORTADORID = %1 where ID between %2 and %3")
                             .arg(kCourier)
                             .arg(kFirstProtocol)
                             .arg(kFirstProtocol + m_signatures - 1)});
        m_office.signOnHandheld(kCourier, kFirstProtocol, m_signatures);
        const qint64 logFrom = QFileInfo(m_office.hotSyncLog()).size();
        const int foldersBefore = workFolders();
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
            // The conduit answers 0 after a failure as after a sync that ended well: its log tells.
            const QString out = QString::fromLocal8Bit(hotsync.readAllStandardOutput());
            const SyncLog log = readSyncLog(m_office.hotSyncLog(), logFrom);
            result.waits = log.waits;
            const int foldersLeft = workFolders() - foldersBefore;
            if (!out.contains(QStringLiteral("(vk37): 0")))
                result.failure = QStringLiteral("the conduit failed: ") + out.trimmed().section(u'\n', -3);
            else if (!log.endedWell || !log.failure.isEmpty())
                result.failure = QStringLiteral("the sync failed: ")
                    + (log.failure.isEmpty() ? QStringLiteral("its log does not end well") : log.failure);
            else if (foldersLeft != 1)
                result.failure = QStringLiteral("the sync left %1 work folders").arg(foldersLeft);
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
    // The syncs' work folders under the desktop's conduit/YYYYMM/DD.
    int workFolders() const
    {
        int count = 0;
        QDirIterator days(m_office.desktop() + QStringLiteral("conduit"), {QStringLiteral("[0-9][0-9]")}, QDir::Dirs,
                          QDirIterator::Subdirectories);
        while (days.hasNext())
            count += QDir(days.next()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        return count;
    }

    Office m_office;
    QString m_name;
    int m_signatures;
};

// Every run of one engine and rival, and its lines; false when a run hung or failed.
bool raceOn(const QString &engine, const QString &host, const QString &rival, int runs, int signatures, int protocols)
{
    const QString name = engine + u'-' + rival;
    QTemporaryDir dir;
    Race race(dir.path(), host, signatures, protocols);
    int dispatchers = 0;
    const auto newDispatcher = [&](int rounds) {
        const QString folder = dir.filePath(QStringLiteral("dispatcher%1").arg(++dispatchers));
        QDir().mkpath(folder);
        return std::make_unique<Dispatcher>(race.name(), rival, folder, rounds);
    };

    // The baselines: the sync alone, then the rival alone.
    std::vector<double> syncAlone;
    for (int i = 0; i < kAlone; ++i) {
        const Run r = race.once(nullptr, 0, true);
        if (r.hung || !r.failure.isEmpty())
            fail(name + QStringLiteral(": the sync alone failed: ") + r.failure);
        syncAlone.push_back(double(r.syncMs));
    }
    qint64 longestAlone = 0;
    {
        const auto alone = newDispatcher(kAlone);
        for (int round = 1; round <= kAlone; ++round) {
            const Run r = race.once(alone.get(), round, false);
            if (r.hung || !r.failure.isEmpty())
                fail(name + QStringLiteral(": the rival alone failed: ") + r.failure);
            longestAlone = std::max(longestAlone, r.longestAssignmentMs);
        }
    }

    int hung = 0, failed = 0, waited = 0, waits = 0;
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
        waited += r.waits > 0;
        waits += r.waits;
        if (r.hung || !r.failure.isEmpty()) {
            r.hung ? ++hung : ++failed;
            std::printf("%s run %d: %s\n", qPrintable(name), i, r.hung ? "hung" : qPrintable(r.failure));
            dispatcher.reset();   // a new rival for the runs left
            continue;
        }
        syncBeside.push_back(double(r.syncMs));
        longestBeside = std::max(longestBeside, r.longestAssignmentMs);
    }
    std::printf("%s: %d HotSyncs of %d signatures beside a rival writing %d protocols: hung %d, failed %d; %d met a row "
                "being written and waited for it, %d waits in all\n",
                qPrintable(name), runs, signatures, std::max(protocols, signatures), hung, failed, waited, waits);
    std::printf("%s: a HotSync %.0f ms alone, %.0f ms beside the rival (medians); the rival's longest write %lld ms "
                "alone, %lld ms beside the HotSync\n",
                qPrintable(name), median(syncAlone), syncBeside.empty() ? 0.0 : median(syncBeside), longestAlone,
                longestBeside);
    const bool met = hung + failed == 0;
    printGoal(QStringLiteral("sync-race-%1").arg(name), QStringLiteral("hung %1, failed %2 in %3 runs").arg(hung).arg(failed).arg(runs),
              QStringLiteral("== 0"), met);
    // A rival waits for a few of the sync's statements at most, never for its whole writing:
    // a figure for a machine at rest.
    const bool waitMet = longestBeside <= kLongestWaitMs;
    printGoal(QStringLiteral("rival-wait-%1").arg(name), QStringLiteral("%1 ms").arg(longestBeside),
              QStringLiteral("<= %1 ms").arg(kLongestWaitMs), waitMet);
    return met && waitMet;
}

} // namespace

int main(int argc, char *argv[])
{
    const Arguments arguments(argc, argv,
                              "bench_sync_race [runs=40] [signatures=300] [protocols=3000] [engines=\"local server\"]\n"
                              "                [rivals=\"assign save\"]\n"
                              "  runs        HotSyncs beside the rival on each engine, at least 1\n"
                              "  signatures  signed protocols each HotSync takes back, at least 1\n"
                              "  protocols   protocols the rival writes beside each (the sync's among them), at least 1\n"
                              "  engines     local (a file through the lock folder's own server), server (the one at 127.0.0.1,\n"
                              "              when it answers) or both\n"
                              "  rivals      assign (a dispatcher giving free protocols to another courier), save (a record\n"
                              "              window saving each protocol's note, the sync's own too) or both",
                              5);
    const int runs = arguments.number(0, 40, 1);
    const int signatures = arguments.number(1, 300, 1);
    const int protocols = arguments.number(2, 3000, 1);
    const QStringList engines = arguments.words(3, QStringLiteral("local server"),
                                                {QStringLiteral("local"), QStringLiteral("server")});
    const QStringList rivals = arguments.words(4, QStringLiteral("assign save"), {QStringLiteral("assign"), QStringLiteral("save")});
    QCoreApplication app(argc, argv);
    bool allMet = true;
    for (const QString &rival : rivals) {
        if (engines.contains(QStringLiteral("local")))
            allMet = raceOn(QStringLiteral("local"), QString(), rival, runs, signatures, protocols) && allMet;
        if (engines.contains(QStringLiteral("server"))) {
            if (serverAnswers())
                allMet = raceOn(QStringLiteral("server"), QStringLiteral("127.0.0.1"), rival, runs, signatures, protocols)
                    && allMet;
            else
                std::printf("server: no server on 127.0.0.1:3050, skipped\n");
        }
    }
    return allMet ? 0 : 1;
}
