// server_start: what a new server of a lock folder costs the program that starts it, at rest.
// Each run starts the keeper (orv-local-server) in one lock folder, as LocalServer does, until
// the keeper writes the server's address (the server answers, its security database made); the
// keeper is then asked to end. The folder's first server, which finds nothing made before, is
// shown apart. The baseline, in the same run:
// the server program alone (/usr/sbin/firebird) started in the root the keeper left, on
// another free port, until it listens. The medians, the ratio to the baseline, the goal line.
#include "bench/common/Arguments.h"
#include "bench/common/GoalLine.h"
#include "bench/common/Median.h"

#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/LocalServerFolder.h"
#include "platform/firebird/LoopbackPort.h"
#include "platform/process/ProcessIdentity.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double kGoalSeconds = 1.0;
constexpr int kBoundMs = 120000;

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_server_start: %s\n", qPrintable(why));
    std::exit(1);
}

// Waits, at most the bound, for the condition, looked at every few milliseconds.
void waitFor(const std::function<bool()> &condition, const QString &what)
{
    for (const QDeadlineTimer deadline(kBoundMs); !condition(); QThread::msleep(2))
        if (deadline.hasExpired())
            fail(what + QStringLiteral(" did not come within 120 s"));
}

qint64 readPid(const QString &file)
{
    QFile pid(file);
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

bool runs(qint64 pid)
{
    return orv::ProcessIdentity::of(pid).has_value();
}

// One new server: the seconds from the keeper's start to its address. The keeper then ends
// its server; the root stays.
double keeperStart(const QString &keeper, const orv::LocalServerFolder &folder)
{
    QElapsedTimer clock;
    clock.start();
    QProcess first;
    first.setStandardOutputFile(QProcess::nullDevice());
    first.setStandardErrorFile(QProcess::nullDevice());
    first.start(keeper, {folder.lockFolder()});
    if (!first.waitForFinished(kBoundMs) || first.exitCode() != 0)
        fail(QStringLiteral("the keeper's first process failed"));
    waitFor([&] { return QFile::exists(folder.addressFile()); }, QStringLiteral("the keeper's address"));
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const qint64 server = readPid(folder.serverPidFile());
    const auto process = orv::ProcessIdentity::of(server);
    if (!process)
        fail(QStringLiteral("no server behind the address"));
    const qint64 keeperPid = process->parentPid();
    ::kill(pid_t(keeperPid), SIGTERM);
    waitFor([&] { return !runs(server) && !runs(keeperPid); }, QStringLiteral("the keeper's end"));
    return seconds;
}

// The server program alone in the root the keeper left, on another free port: the seconds
// until it listens.
double serverAlone(const orv::LocalServerFolder &folder)
{
    const QString root = folder.rootFolder();
    QFile conf(root + QStringLiteral("/firebird.conf"));
    if (!conf.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no configuration in ") + root);
    QString text = QString::fromLocal8Bit(conf.readAll());
    conf.close();
    const int port = orv::freeLoopbackPort();
    text.replace(QRegularExpression(QStringLiteral("RemoteServicePort = \\d+")), QStringLiteral("RemoteServicePort = %1").arg(port));
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate) || conf.write(text.toLocal8Bit()) < 0)
        fail(QStringLiteral("the configuration in %1 could not be written").arg(root));
    conf.close();
    QProcess server;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), root);
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    server.setProcessEnvironment(environment);
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    server.start(QStringLiteral("/usr/sbin/firebird"), {});
    if (!server.waitForStarted(kBoundMs))
        fail(QStringLiteral("/usr/sbin/firebird did not start"));
    waitFor([&] { return orv::loopbackListenerOf(port, int(server.processId())); }, QStringLiteral("the server's listener"));
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    server.terminate();
    if (!server.waitForFinished(30000)) {
        server.kill();
        server.waitForFinished(30000);
    }
    return seconds;
}

} // namespace

int main(int argc, char **argv)
{
    const Arguments arguments(argc, argv, "bench_server_start [runs=10]\n"
                                          "  a new server of a lock folder, started by its keeper until it tells its address,\n"
                                          "  beside the server program alone started in the same root (the baseline)", 1);
    const int runCount = arguments.number(0, 10, 1);
    orv::ensureFirebirdEnvironment();
    const QString keeper = orv::firebirdRootFolder() + QStringLiteral("/orv-local-server");
    // One lock folder, as a user's: its first start makes what the next ones find.
    QTemporaryDir locks;
    orv::LocalServerFolder folder(locks.path());
    QString why;
    if (!folder.prepare(&why))
        fail(why);
    const double first = keeperStart(keeper, folder);
    std::printf("the lock folder's first server %.3f s\n", first);
    std::vector<double> starts;
    std::vector<double> alone;
    for (int run = 0; run < runCount; ++run) {
        starts.push_back(keeperStart(keeper, folder));
        alone.push_back(serverAlone(folder));
        std::printf("run %d: new server %.3f s, the server program alone %.3f s\n", run + 1, starts.back(), alone.back());
    }
    const double start = median(starts);
    const double baseline = median(alone);
    std::printf("median of %d: new server %.3f s, the server program alone %.3f s, ratio %.2f\n", runCount, start, baseline,
                start / baseline);
    printGoal(QStringLiteral("server_start"), QStringLiteral("%1 s").arg(start, 0, 'f', 3), QStringLiteral("< %1 s").arg(kGoalSeconds),
              start < kGoalSeconds);
    return 0;
}
