// How a program of a lock folder reaches its server and tells that the server's keeper runs:
// a server on the port that does not encrypt the line gets no statement, and a look at the
// keeper never stands in the way of a keeper that starts.
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/LocalServerFolder.h"
#include "tests/platform/firebird/OlderProtocolListener.h"
#include "tests/support/Eventually.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/ReapChild.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <functional>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using orv::test::eventually;

QProcessEnvironment lockFolderEnvironment(const QString &lockFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
    return environment;
}

bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A process of its own that looks at the keeper's lock again and again, as another program
// does that asks whether the keeper runs: each look takes the lock shared for an instant.
class KeeperProber
{
public:
    explicit KeeperProber(const QString &keeperLock)
    {
        const int fd = ::open(QFile::encodeName(keeperLock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        m_pid = ::fork();
        if (m_pid == 0) {
            for (;;) {
                if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
                    ::flock(fd, LOCK_UN);
            }
        }
        ::close(fd);
    }
    ~KeeperProber() { end(); }
    void end()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            orv::test::reapChild(m_pid);
        }
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
};

// A lock folder whose server seems to run at another program: its keeper's claim held, its
// address (with the password the other takes) written, that program its server's process.
// The user's alone, as every folder above a lock folder must be (the temporary folders are
// every user's when the tests run against a system server).
class PlantedServer
{
public:
    PlantedServer(int port, qint64 process)
        : m_locks(m_home.filePath(QStringLiteral("locks")))
    {
        const QString server = m_locks + QStringLiteral("/server");
        if (!QDir().mkpath(server) || ::chmod(QFile::encodeName(m_locks).constData(), 0700) != 0
            || ::chmod(QFile::encodeName(server).constData(), 0700) != 0
            || !writeFile(server + QStringLiteral("/address"), QByteArray::number(port) + " tulipwind\n")
            || !writeFile(server + QStringLiteral("/server.pid"), QByteArray::number(process)))
            return;
        m_keeper = ::open(QFile::encodeName(server + QStringLiteral("/keeper.lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        struct flock claim {};
        claim.l_type = F_WRLCK;
        m_ok = m_keeper >= 0 && ::fcntl(m_keeper, F_OFD_SETLK, &claim) == 0;
    }
    ~PlantedServer()
    {
        if (m_keeper >= 0)
            ::close(m_keeper);
        QDir(m_locks).removeRecursively();
    }

    bool ok() const { return m_ok; }
    QString lockFolder() const { return m_locks; }

private:
    QTemporaryDir m_home;
    QString m_locks;
    int m_keeper = -1;
    bool m_ok = false;
};

struct PeerRun
{
    bool ended = false;
    int exitCode = -1;
    QString told;   // its standard error
};

// The second program run with the lock folder, at most 90 s.
PeerRun runPeer(const QString &lockFolder, const QStringList &arguments)
{
    QProcess program;
    program.setProcessEnvironment(lockFolderEnvironment(lockFolder));
    program.start(QStringLiteral(ORV_FIREBIRD_PEER), arguments);
    PeerRun run;
    run.ended = program.waitForFinished(90000);
    if (!run.ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    run.exitCode = program.exitCode();
    run.told = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

bool keeperHoldsItsLock(const QString &keeperLock)
{
    const int fd = ::open(QFile::encodeName(keeperLock).constData(), O_RDWR | O_CLOEXEC);
    const bool held = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) < 0;
    if (fd >= 0)
        ::close(fd);
    return held;
}

} // namespace

// Another Firebird server on the server's port, one that refuses to encrypt the line and knows
// the password the program sends: the program attaches nowhere there, neither to the database
// (no statement of it runs there) nor to the services (no backup is made there), and makes no
// database there.
TEST(LocalServerLine, AServerThatRefusesEncryptionGetsNoStatement)
{
    enum class Act { Statement, Backup, Create };
    const struct {
        const char *name;
        Act act;
    } cases[] = {{"a statement", Act::Statement}, {"a backup", Act::Backup}, {"a database made", Act::Create}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::PrivateFirebirdServer plain(0, "WireCrypt = Disabled\n");
        if (!plain.unavailableReason().isEmpty())
            GTEST_SKIP() << plain.unavailableReason().toStdString();
        ASSERT_TRUE(plain.start()) << plain.unavailableReason().toStdString();
        // The database where that server may open it: its statement would run.
        orv::test::TemporaryFolder folder;
        const QString file = plain.databaseFolder() + QStringLiteral("/test.fdb");
        {
            const orv::test::TestDatabase made{folder};
            orv::test::execute(*made.connect(), {QStringLiteral("create table PEER (VAL varchar(40))")});
            ASSERT_TRUE(QFile::copy(made.path(), file));
            struct stat owner {};
            ASSERT_EQ(::stat(QFile::encodeName(plain.databaseFolder()).constData(), &owner), 0);
            ASSERT_EQ(::chown(QFile::encodeName(file).constData(), owner.st_uid, owner.st_gid), 0);
        }
        const PlantedServer planted(plain.port(), plain.processId());
        ASSERT_TRUE(planted.ok());
        // A database the program would make there, beside the one it would write.
        const QString made = plain.databaseFolder() + QStringLiteral("/novo.fdb");
        const QStringList arguments[] = {{file, QStringLiteral("segredo do escritorio")},
                                         {QStringLiteral("--backup"), file},
                                         {QStringLiteral("--create"), made}};
        const PeerRun run = runPeer(planted.lockFolder(), arguments[int(c.act)]);
        ASSERT_TRUE(run.ended) << "the program did not end within 90 s";
        EXPECT_TRUE(run.told.contains(QStringLiteral("não protege a conexão"))) << run.told.toStdString();
        if (c.act == Act::Backup) {
            EXPECT_FALSE(QFile::exists(file + QStringLiteral(".gbk"))) << "the backup was made at the server that does not encrypt";
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << run.told.toStdString();
        if (c.act == Act::Create) {
            EXPECT_FALSE(QFile::exists(made)) << "the database was made at the server that does not encrypt";
            continue;
        }
        orv::IBDatabase written;
        written.setDatabaseName(file);
        written.setParams(orv::test::connectParams());
        written.open();
        EXPECT_EQ(orv::test::selectRows(written, QStringLiteral("select VAL from PEER")), QList<QVariantList>{})
            << "the program's statement ran at the server that does not encrypt";
    }
}

// Another program on the server's port that answers in the engine's older protocol, which the
// client library speaks unencrypted whatever it was told: it is sent no statement, no
// database is taken as made there, no backup is asked of it; the program says why.
TEST(LocalServerLine, AListenerOfAnOlderProtocolGetsNoStatement)
{
    using Versions = orv::test::OlderProtocolListener::Versions;
    const QStringList statement = {QStringLiteral("/tmp/escritorio.fdb"), QStringLiteral("segredo do escritorio")};
    const struct {
        const char *name;
        QStringList arguments;
        Versions versions;
        const char *neverSent;   // what the program would have told it
        int exitCode;            // the program's for the refusal it prints
    } cases[] = {
        {"a statement", statement, Versions::Own, "PEER", 1},
        {"a statement, the version forged", statement, Versions::Forged, "PEER", 1},
        {"a database made", {QStringLiteral("--create"), QStringLiteral("/tmp/novo.fdb")}, Versions::Own, "create", 1},
        {"a backup", {QStringLiteral("--backup"), QStringLiteral("/tmp/escritorio.fdb")}, Versions::Own, ".gbk", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TemporaryFolder folder;
        const orv::test::OlderProtocolListener listener(folder.filePath(QStringLiteral("received")), c.versions);
        ASSERT_GT(listener.port(), 0);
        const PlantedServer planted(listener.port(), listener.processId());
        ASSERT_TRUE(planted.ok());
        const PeerRun run = runPeer(planted.lockFolder(), c.arguments);
        EXPECT_TRUE(run.ended) << "the program did not end within 90 s";
        EXPECT_EQ(run.exitCode, c.exitCode) << run.told.toStdString();
        EXPECT_TRUE(run.told.contains(QStringLiteral("não protege a conexão"))) << run.told.toStdString();
        const QByteArray received = listener.received();
        EXPECT_FALSE(received.contains(c.neverSent)) << "the listener was sent: " << received.toStdString();
        EXPECT_FALSE(received.contains("segredo")) << "the listener was sent: " << received.toStdString();
    }
}

// A keeper that starts while other programs look whether a keeper runs starts all the same:
// a look never makes it take the other for a running keeper and end.
TEST(LocalServerKeeper, StartsWhileOtherProgramsLookAtItsLock)
{
    orv::ensureFirebirdEnvironment();
    const QString keeperProgram = orv::firebirdRootFolder() + QStringLiteral("/orv-local-server");
    for (int start = 0; start < 6; ++start) {
        SCOPED_TRACE(start);
        QTemporaryDir lockHome;
        const QString locks = lockHome.filePath(QStringLiteral("locks"));
        orv::LocalServerFolder server(locks);
        QString why;
        ASSERT_TRUE(server.prepare(&why)) << why.toStdString();
        KeeperProber prober(server.keeperLock());
        QProcess keeper;
        keeper.start(keeperProgram, {locks});
        // Its first process ends once the keeper holds its lock and goes on by itself.
        ASSERT_TRUE(keeper.waitForFinished(30000)) << "the keeper's first process did not end within 30 s";
        prober.end();
        const bool started = keeperHoldsItsLock(server.keeperLock());
        // The keeper ends with its folder, once it serves (a folder removed in the middle of
        // the start could leave its server for a while).
        const int lock = ::open(QFile::encodeName(server.keeperLock()).constData(), O_RDWR | O_CLOEXEC);
        if (started) {
            EXPECT_TRUE(eventually([&] { return QFile::exists(server.addressFile()) || !keeperHoldsItsLock(server.keeperLock()); }, 60000))
                << "the keeper started no server within 60 s";
        }
        QDir(locks).removeRecursively();
        EXPECT_TRUE(eventually([&] { return ::flock(lock, LOCK_SH | LOCK_NB) == 0; }, 30000)) << "the keeper outlived its folder";
        ::close(lock);
        EXPECT_TRUE(started) << "the keeper took a look at its lock for another keeper and ended";
    }
}
