// sync_host: weeks of an office's HotSyncs in one HotSync Manager, shortened to 1,000
// HotSyncs in one `hotsync` process (the stand-in HotSync Manager, which loads libOrvVoda.so
// as an office's does). The courier's handheld brings his list back unsigned each time and
// gets it again: a return and a send a protocol every sync, and a connection made afresh at
// the end of each. After each sync the host's resident memory is read; its growth a sync is
// the slope of the least-squares line through syncs 101 to 1,000 (the first hundred fill the
// process's pools). The conduit keeps every log line since it was loaded (each log.txt holds
// them all), which grows by design: its share, reckoned from the lines the last log.txt
// gained since the hundredth, is taken out before the goal. On a local file (the lock
// folder's own server), then on the Firebird server at 127.0.0.1 when one answers.

#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/ProcessMemory.h"
#include "bench/sync/Office.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSyncs = 1000;
constexpr int kSettled = 100;        // syncs before the line is drawn
constexpr double kGoalKb = 1.0;      // growth a sync, kB
const QString kProgramFolder = QStringLiteral(ORV_PROGRAM_FOLDER);

void run(const QString &program, const QStringList &arguments)
{
    if (QProcess::execute(kProgramFolder + u'/' + program, arguments) != 0)
        fail(program + QStringLiteral(" failed"));
}

// The slope of the least-squares line through the samples from `first` on, per sample.
double slope(const std::vector<double> &samples, size_t first)
{
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t x = first; x < samples.size(); ++x) {
        n += 1;
        sx += double(x);
        sy += samples[x];
        sxx += double(x) * double(x);
        sxy += double(x) * samples[x];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// What a line of the log list takes in the host: its place in the list, and its text's block
// (Qt's header, the UTF-16 characters and their terminator, the C library's word, all rounded
// up to 16 bytes).
double lineBytes(qsizetype characters)
{
    return 24 + double((16 + 2 * (characters + 1) + 8 + 15) / 16 * 16);
}

// The log.txt files of the syncs, each as its lines' lengths, in the order written (each
// holds the one before it and more).
std::vector<std::vector<qsizetype>> logsOf(const QString &desktop)
{
    std::vector<std::vector<qsizetype>> logs;
    QDirIterator it(desktop + QStringLiteral("conduit"), {QStringLiteral("log.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read ") + file.fileName());
        std::vector<qsizetype> lengths;
        for (const QByteArray &line : file.readAll().split('\n'))
            lengths.push_back(line.size() - 1);   // less the CR
        lengths.pop_back();                       // after the last line break
        logs.push_back(std::move(lengths));
    }
    std::sort(logs.begin(), logs.end(), [](const auto &a, const auto &b) { return a.size() < b.size(); });
    return logs;
}

struct HostRun
{
    std::vector<double> resident;   // bytes, after each sync
    double logBytesASync = 0;       // the log list's growth a sync after the settled ones
};

HostRun syncInOneHost(const QString &host)
{
    QTemporaryDir dir;
    const Office office(dir.path(), host);
    run(QStringLiteral("regsvr32"), {QStringLiteral("/s"), kProgramFolder + QStringLiteral("/libOrvVoda.so")});
    run(QStringLiteral("handheld"), {QStringLiteral("create"), QStringLiteral("Carlos"), QStringLiteral("PORTADOR"),
                                     QStringLiteral("vk37")});
    run(QStringLiteral("handheld"), {QStringLiteral("add"), QStringLiteral("Carlos"), QStringLiteral("PORTADOR"),
                                     QStringLiteral("3"), QString(), QString()});

    QProcess hotsync;
    hotsync.start(kProgramFolder + QStringLiteral("/hotsync"),
                  {QStringLiteral("sync"), QStringLiteral("Carlos"), QStringLiteral("--times"), QString::number(kSyncs)});
    if (!hotsync.waitForStarted())
        fail(QStringLiteral("hotsync did not start"));
    HostRun result;
    std::vector<double> &samples = result.resident;
    QByteArray pending;
    while (hotsync.state() != QProcess::NotRunning || hotsync.bytesAvailable() > 0) {
        hotsync.waitForReadyRead(1000);
        pending += hotsync.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            // The HotSync Manager's line for the conduit once it returned: "<title> (vk37): <result>".
            if (!line.contains("(vk37): "))
                continue;
            if (!line.endsWith(": 0"))
                fail(QStringLiteral("a sync failed: ") + QString::fromLocal8Bit(line));
            samples.push_back(double(processStatusBytes("VmRSS:", hotsync.processId())));
        }
    }
    if (hotsync.exitCode() != 0 || samples.size() != size_t(kSyncs))
        fail(QStringLiteral("hotsync ended with %1 after %2 syncs").arg(hotsync.exitCode()).arg(samples.size()));
    const auto logs = logsOf(office.desktop());
    if (logs.size() != size_t(kSyncs))
        fail(QStringLiteral("%1 log.txt files after %2 syncs").arg(logs.size()).arg(kSyncs));
    const std::vector<qsizetype> &last = logs.back();
    double gained = 0;
    for (size_t line = logs[kSettled - 1].size(); line < last.size(); ++line)
        gained += lineBytes(last[line]);
    result.logBytesASync = gained / (kSyncs - kSettled);
    return result;
}

void report(const char *engine, const HostRun &run)
{
    const std::vector<double> &samples = run.resident;
    const double growth = slope(samples, kSettled) / 1024, log = run.logBytesASync / 1024;
    std::printf("%s: resident %.1f MB after sync 1, %.1f MB after %d, %.1f MB after %d; %.2f kB a sync over syncs "
                "%d-%d, of which the log list %.2f kB\n",
                engine, samples.front() / 1048576, samples[kSettled - 1] / 1048576, kSettled, samples.back() / 1048576,
                kSyncs, growth, kSettled + 1, kSyncs, log);
    printGoal(QStringLiteral("sync-host-memory-%1").arg(QLatin1StringView(engine)),
              QString::asprintf("%.2f kB a sync beyond the log list", growth - log),
              QString::asprintf("<= %.0f kB a sync", kGoalKb), growth - log <= kGoalKb);
}

} // namespace

int main(int argc, char *argv[])
{
    const Arguments arguments(argc, argv,
                              "bench_sync_host\n"
                              "1,000 HotSyncs in one hotsync process, its resident memory after each, on a local file and\n"
                              "(when one answers) on the server at 127.0.0.1; the growth a sync, with goal lines.",
                              0);
    QCoreApplication app(argc, argv);
    std::printf("sync_host: %d HotSyncs in one hotsync process, the list of courier 3 back unsigned and out again "
                "each time\n",
                kSyncs);
    report("local", syncInOneHost(QString()));
    if (serverAnswers())
        report("server", syncInOneHost(QStringLiteral("127.0.0.1")));
    else
        std::printf("server: no Firebird server answers on 127.0.0.1:3050; skipped\n");
    return 0;
}
