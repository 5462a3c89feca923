// The server the programs of a lock folder share for the database files of this machine: one
// for all of them, started by the first, ended once none uses it, started anew after a kill,
// and a program killed at any instant leaves the others working.
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/LocalServer.h"
#include "platform/firebird/LocalServerFolder.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/Eventually.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReapChild.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>
#include <ibase.h>

#include <arpa/inet.h>
#include <cstring>
#include <net/if.h>
#include <sys/ioctl.h>
#include <atomic>
#include <grp.h>
#include <sched.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

using orv::LocalServer;
using orv::test::eventually;
using orv::LocalServerFolder;

// A program of another lock folder: orv_firebird_peer with the folder in its environment.
struct Peer {
    int exitCode = -1;
    QString errors;
};

QProcessEnvironment peerEnvironment(const QString &lockFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
    return environment;
}

Peer runPeer(const QProcessEnvironment &environment, const QStringList &arguments)
{
    QProcess peer;
    peer.setProcessEnvironment(environment);
    peer.start(QStringLiteral(ORV_FIREBIRD_PEER), arguments);
    if (!peer.waitForFinished(90000)) {
        peer.kill();
        peer.waitForFinished(5000);
        return {-1, QStringLiteral("the program did not end within 90 s")};
    }
    return {peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1, QString::fromLocal8Bit(peer.readAllStandardError())};
}

Peer runPeer(const QString &lockFolder, const QStringList &arguments)
{
    return runPeer(peerEnvironment(lockFolder), arguments);
}

// A program of the lock folder that keeps running between its writes (orv_firebird_peer
// --steps): one attachment, kept.
class SteppingPeer
{
public:
    SteppingPeer(const QString &lockFolder, const QString &file)
    {
        m_peer.setProcessEnvironment(peerEnvironment(lockFolder));
        m_peer.start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--steps"), file});
        m_ready = answer() == QLatin1String("ready");
    }
    ~SteppingPeer()
    {
        m_peer.closeWriteChannel();
        if (!m_peer.waitForFinished(30000)) {
            m_peer.kill();
            m_peer.waitForFinished(5000);
        }
    }
    bool ready() const { return m_ready; }
    // Writes the value as a row: "ok", or "failed: " and why.
    QString write(const QString &value)
    {
        m_peer.write(value.toLocal8Bit() + '\n');
        return answer();
    }

private:
    QString answer()
    {
        for (const QDeadlineTimer deadline(90000); !m_peer.canReadLine();)
            if (deadline.hasExpired() || !m_peer.waitForReadyRead(int(deadline.remainingTime())))
                return QStringLiteral("no answer from the program within 90 s: ")
                       + QString::fromLocal8Bit(m_peer.readAllStandardError());
        return QString::fromLocal8Bit(m_peer.readLine()).trimmed();
    }

    QProcess m_peer;
    bool m_ready = false;
};

qint64 filePid(const QString &file)
{
    QFile pid(file);
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

bool processGone(qint64 pid)
{
    return !orv::ProcessIdentity::of(pid);
}

std::optional<LocalServer::Address> addressIn(const LocalServerFolder &server)
{
    QFile file(server.addressFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> words = file.readAll().trimmed().split(' ');
    if (words.size() != 2)
        return std::nullopt;
    return LocalServer::Address{words[0].toInt(), words[1]};
}

// Every command line of the machine, read from /proc as another user of the machine could,
// each time a security-database maker of the keepers is at work: a maker started with
// ORV_TEST_SECURITY_MAKER_SEEN naming the watch's fifo waits until the watch has looked.
class CommandLineWatch
{
public:
    CommandLineWatch()
        : m_fifo(m_folder.filePath(QStringLiteral("maker-seen")))
    {
        if (::mkfifo(QFile::encodeName(m_fifo).constData(), 0600) != 0)
            return;
        m_thread = std::thread([this] {
            for (;;) {
                // Opened once a maker opens the other end: the maker waits until it is closed.
                const int maker = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_CLOEXEC);
                if (m_stop) {
                    ::close(maker);
                    return;
                }
                look();
                ::close(maker);
            }
        });
    }
    ~CommandLineWatch() { stop(); }
    // The fifo a maker started with ORV_TEST_SECURITY_MAKER_SEEN naming it waits at.
    QString fifo() const { return m_fifo; }
    void stop()
    {
        if (!m_thread.joinable())
            return;
        m_stop = true;
        // Opened by the watch itself, the fifo lets its waiting open go.
        const int self = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        ::close(self);
    }
    // Reads every command line now.
    void look()
    {
        QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (processes.hasNext()) {
            const QString process = processes.next();
            QFile cmdline(process + QStringLiteral("/cmdline"));
            if (cmdline.open(QIODevice::ReadOnly)) {
                const QByteArray line = cmdline.readAll();
                const QMutexLocker locker(&m_mutex);
                m_seen.insert(line);
                m_makerSeen = m_makerSeen || line.contains(QByteArrayView("\0--security\0", 12));
            }
        }
    }
    // Whether a maker was at work while the watch looked, since the last time asked.
    bool takeMakerSeen()
    {
        const QMutexLocker locker(&m_mutex);
        return std::exchange(m_makerSeen, false);
    }
    // The command lines that hold the text.
    QList<QByteArray> holding(const QByteArray &text)
    {
        const QMutexLocker locker(&m_mutex);
        QList<QByteArray> found;
        for (const QByteArray &line : std::as_const(m_seen))
            if (line.contains(text))
                found << QByteArray(line).replace('\0', ' ');
        return found;
    }

private:
    orv::test::TemporaryFolder m_folder;
    QString m_fifo;
    std::atomic<bool> m_stop{false};
    QMutex m_mutex;
    QSet<QByteArray> m_seen;
    bool m_makerSeen = false;
    std::thread m_thread;
};

// The kernel's table of whole-file locks (/proc/locks) on a file: each holder, or a process
// waiting for one.
struct FileLock {
    qint64 pid = 0;
    bool exclusive = false;
    bool waiting = false;
};

QList<FileLock> fileLocks(const QString &path)
{
    struct stat info {};
    QFile table(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !table.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') + ':'
                           + QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') + ':'
                           + QByteArray::number(quint64(info.st_ino));
    QList<FileLock> locks;
    for (const QByteArray &line : table.readAll().split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        const bool waiting = fields.value(1) == "->";
        if (waiting)
            fields.removeAt(1);
        if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5] == key)
            locks << FileLock{fields[4].toLongLong(), fields[3] == "WRITE", waiting};
    }
    return locks;
}

bool holdsAlone(const QString &path, qint64 pid, bool waiting = false)
{
    const QList<FileLock> locks = fileLocks(path);
    return std::any_of(locks.cbegin(), locks.cend(),
                       [&](const FileLock &lock) { return lock.pid == pid && lock.exclusive && lock.waiting == waiting; });
}

// The state letter of a process in /proc ('T' stopped, 'Z' ended but not heard of).
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray line = stat.readAll();
    const qsizetype at = line.lastIndexOf(')') + 2;
    return at > 1 && at < line.size() ? line[at] : '?';
}

// The local ports of the connections this user's processes have open (or are opening) to the
// port of 127.0.0.1.
QSet<QByteArray> clientsOf(int port)
{
    QSet<QByteArray> clients;
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return clients;
    const QByteArray remote = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 7 && fields[2] == remote && fields[7].toUInt() == ::getuid()
            && (fields[3] == "01" || fields[3] == "02"))
            clients.insert(fields[1]);
    }
    return clients;
}

// A process stopped by the test (SIGSTOP, as a debugger or a frozen desktop stops one), continued
// once the test ends. The stop is sent to each of its threads, so that each stops as soon as it
// runs, whatever it is in the middle of.
class Stopped
{
public:
    explicit Stopped(qint64 pid)
        : m_pid(pid)
    {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
        for (const QString &thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            ::syscall(SYS_tgkill, pid_t(pid), pid_t(thread.toInt()), SIGSTOP);
        ::kill(pid_t(pid), SIGSTOP);
    }
    ~Stopped() { ::kill(pid_t(m_pid), SIGCONT); }
    Stopped(const Stopped &) = delete;
    Stopped &operator=(const Stopped &) = delete;

private:
    qint64 m_pid;
};

// Another user of the machine (nobody) keeping connections open to a port of 127.0.0.1, saying
// nothing on them, until it is ended.
class AnotherUsersConnections
{
public:
    AnotherUsersConnections(int port, int count)
    {
        int ready[2];
        int end[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(end, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(end[1]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(1);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(in_port_t(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            int opened = 0;
            for (; opened < count; ++opened) {
                const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                    break;
            }
            (void)!::write(ready[1], &opened, sizeof opened);
            char none;
            (void)!::read(end[0], &none, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(end[0]);
        m_end = end[1];
        pollfd told{ready[0], POLLIN, 0};
        if (m_pid > 0 && ::poll(&told, 1, 60000) == 1)
            (void)!::read(ready[0], &m_opened, sizeof m_opened);
        ::close(ready[0]);
    }
    ~AnotherUsersConnections()
    {
        ::close(m_end);
        if (m_pid > 0)
            orv::test::reapChild(m_pid);
    }
    int opened() const { return m_opened; }

private:
    pid_t m_pid = -1;
    int m_end = -1;
    int m_opened = 0;
};

// A listener on a free port of 127.0.0.1 that answers nobody: whether anybody came is told
// by its queue of connections.
class SilentListener
{
public:
    // On the port given (one a server of ours had, its last connections maybe still closing),
    // else on any.
    explicit SilentListener(int port = 0)
        : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
        const int reuse = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(in_port_t(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(m_fd, 16) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        else
            m_error = std::strerror(errno);
    }
    ~SilentListener() { ::close(m_fd); }
    int port() const { return m_port; }
    // Why the port could not be had.
    std::string error() const { return m_error; }
    // What the first program to come sends before it waits for an answer (at most the bound
    // for it to come); empty when nobody came.
    QByteArray firstWords(int boundMs) const
    {
        pollfd waiting{m_fd, POLLIN, 0};
        if (::poll(&waiting, 1, boundMs) != 1)
            return {};
        const int connection = ::accept(m_fd, nullptr, nullptr);
        QByteArray words;
        pollfd reading{connection, POLLIN, 0};
        char buffer[4096];
        // The words come at once; a pause means the program waits for the answer.
        while (::poll(&reading, 1, words.isEmpty() ? boundMs : 500) == 1) {
            const ssize_t got = ::read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            words.append(buffer, got);
        }
        ::close(connection);
        return words;
    }
    bool anybodyCame() const
    {
        const int connection = ::accept(m_fd, nullptr, nullptr);
        if (connection < 0)
            return false;
        ::close(connection);
        return true;
    }

private:
    int m_fd;
    int m_port = 0;
    std::string m_error;
};

// The process (and every program it starts from now on) alone on a loopback of its own, a
// network namespace, until the object ends: a port a killed server freed is taken by the test,
// never first by another program of the machine, as a busy machine's connections would.
class OwnLoopback
{
public:
    OwnLoopback()
        : m_home(::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC))
    {
        if (m_home < 0 || ::unshare(CLONE_NEWNET) != 0)
            return;
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq loopback{};
        std::strcpy(loopback.ifr_name, "lo");
        m_ready = socket >= 0 && ::ioctl(socket, SIOCGIFFLAGS, &loopback) == 0
                  && (loopback.ifr_flags |= IFF_UP, ::ioctl(socket, SIOCSIFFLAGS, &loopback) == 0);
        if (socket >= 0)
            ::close(socket);
    }
    ~OwnLoopback()
    {
        if (m_home >= 0)
            ::setns(m_home, CLONE_NEWNET), ::close(m_home);
    }
    bool ready() const { return m_ready; }

private:
    int m_home;
    bool m_ready = false;
};

// A lock folder of the test's own, apart from the one of the test programs, and a database
// its programs write (its PEER table made there).
class LocalServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(locks));
        const Peer made = runPeer(locks, {QStringLiteral("--hold-write"), file, QStringLiteral("0"),
                                          QStringLiteral("create table PEER (VAL varchar(20))")});
        ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    }
    void TearDown() override
    {
        // Its server ends with the folder.
        const qint64 serverPid = filePid(server.serverPidFile());
        QDir(locks).removeRecursively();
        EXPECT_TRUE(serverPid == 0 || eventually([&] { return processGone(serverPid); }, 30000))
            << "the server outlived its lock folder";
    }

    // Kills the keeper of the folder's server, as a crash would, and waits for the server to
    // end with it; `address` the address they had.
    void killKeeper(std::optional<LocalServer::Address> *address) const
    {
        *address = addressIn(server);
        ASSERT_TRUE(*address);
        const qint64 serverPid = filePid(server.serverPidFile());
        const auto serverProcess = orv::ProcessIdentity::of(serverPid);
        ASSERT_TRUE(serverProcess);
        const qint64 keeperPid = serverProcess->parentPid();
        ::kill(pid_t(keeperPid), SIGKILL);
        ASSERT_TRUE(eventually([&] { return processGone(serverPid) && processGone(keeperPid); }, 30000))
            << "the server did not end with its keeper";
    }

    orv::test::TemporaryFolder folder;
    // The user's alone, as every folder above a lock folder must be (the temporary folders
    // are every user's when the tests run against a system server).
    QTemporaryDir lockHome;
    const QString locks = lockHome.filePath(QStringLiteral("locks"));
    const LocalServerFolder server{locks};
    const orv::test::TestDatabase database{folder};
    const QString file = database.path();
};

// The same, the test's programs alone on their loopback, for a test that takes the port its
// server had.
class LocalServerOwnLoopbackTest : public LocalServerTest
{
protected:
    void SetUp() override
    {
        if (!loopback.ready())
            GTEST_SKIP() << "no network namespace can be made here (it needs CAP_SYS_ADMIN)";
        LocalServerTest::SetUp();
    }

    const OwnLoopback loopback;
};

} // namespace

// The first program starts the server, the next ones find it; once none has used it for a
// while it ends by itself, and the next program starts a new one.
TEST_F(LocalServerTest, TheProgramsOfALockFolderShareOneServerThatEndsOnceNoneUsesIt)
{
    const qint64 first = filePid(server.serverPidFile());
    ASSERT_GT(first, 0) << "no server was started";
    ASSERT_TRUE(QFile::exists(server.addressFile()));
    QFileInfo folderInfo(server.path());
    EXPECT_EQ(folderInfo.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);

    const Peer second = runPeer(locks, {file, QStringLiteral("segundo")});
    EXPECT_EQ(second.exitCode, 0) << second.errors.toStdString();
    EXPECT_EQ(filePid(server.serverPidFile()), first) << "the second program started a server of its own";

    EXPECT_TRUE(eventually([&] { return processGone(first); }, 60000)) << "the server outlived its programs";
    EXPECT_FALSE(QFile::exists(server.addressFile()));
    const Peer third = runPeer(locks, {file, QStringLiteral("terceiro")});
    EXPECT_EQ(third.exitCode, 0) << third.errors.toStdString();
    EXPECT_NE(filePid(server.serverPidFile()), first);
}

// A server killed (or its keeper, which the server dies with) is started anew by the next
// program, on a fresh engine lock folder: nothing of the dead one holds anybody.
TEST_F(LocalServerTest, AKilledServerIsStartedAnewByTheNextProgram)
{
    for (const char *killed : {"server", "keeper"}) {
        SCOPED_TRACE(killed);
        const Peer writing = runPeer(locks, {file, QStringLiteral("antes")});
        ASSERT_EQ(writing.exitCode, 0) << writing.errors.toStdString();
        const qint64 serverPid = filePid(server.serverPidFile());
        ASSERT_GT(serverPid, 0);
        const auto serverProcess = orv::ProcessIdentity::of(serverPid);
        ASSERT_TRUE(serverProcess);
        const qint64 keeperPid = serverProcess->parentPid();
        ::kill(pid_t(QByteArrayView(killed) == "server" ? serverPid : keeperPid), SIGKILL);
        EXPECT_TRUE(eventually([&] { return processGone(serverPid) && processGone(keeperPid); }, 30000))
            << "the server and its keeper did not end together";
        const Peer after = runPeer(locks, {file, QStringLiteral("depois")});
        EXPECT_EQ(after.exitCode, 0) << after.errors.toStdString();
        EXPECT_NE(filePid(server.serverPidFile()), serverPid);
    }
}

// A program stopped in the middle of its write and then killed holds nobody: while it is
// stopped the others write their own rows (its row is refused to them at once, as another's
// pending write), and once it is killed its write is undone and its row free.
TEST(LocalServer, AProgramStoppedAndKilledInTheMiddleOfAWriteLeavesNobodyHung)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase database(folder);
    orv::test::execute(*database.connect(), {QStringLiteral("create table PEER (VAL varchar(20))"),
                                            QStringLiteral("insert into PEER (VAL) values ('livre')")});
    orv::test::OtherProgramsWrite stopped(database.databaseName(), QStringLiteral("update PEER set VAL = 'preso' where VAL = 'livre'"));
    ASSERT_TRUE(stopped.held()) << stopped.failure().toStdString();
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGSTOP), 0);
    QString refused;
    EXPECT_TRUE(orv::test::anotherProgramWrites(database.databaseName(), QStringLiteral("insert into PEER (VAL) values ('outro')"), &refused))
        << refused.toStdString();
    EXPECT_FALSE(orv::test::anotherProgramWrites(database.databaseName(), QStringLiteral("update PEER set VAL = 'meu' where VAL = 'livre'"), &refused));
    EXPECT_TRUE(refused.contains(QStringLiteral("sendo alterados neste momento por outra estação"))) << refused.toStdString();
    ::kill(pid_t(stopped.processId()), SIGKILL);
    EXPECT_TRUE(eventually([&] {
        return orv::test::anotherProgramWrites(database.databaseName(), QStringLiteral("update PEER set VAL = 'meu' where VAL = 'livre'"));
    }, 30000)) << "the killed program's row stayed held";
    EXPECT_EQ(orv::test::selectRows(*database.connect(), QStringLiteral("select VAL from PEER order by VAL")),
              (QList<QVariantList>{{QStringLiteral("meu")}, {QStringLiteral("outro")}}));
}

// The server's address and password are the user's alone: a folder others can read (or
// another user's) is refused, saying why, and no server is started for it.
TEST_F(LocalServerTest, AServerFolderOthersCanReachIsRefused)
{
    ASSERT_EQ(::chmod(QFile::encodeName(server.path()).constData(), 0755), 0);
    const Peer refused = runPeer(locks, {file, QStringLiteral("exposto")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("não é só deste usuário"))) << refused.errors.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(server.path()).constData(), 0700), 0);
}

// What the server itself logs lands in the file of its root the keeper reads its reasons from,
// not in the system's log folder, which an ordinary user cannot write: a client offering a way
// of logging in the server does not take makes the server log why.
TEST_F(LocalServerTest, WhatTheServerLogsIsInItsRoot)
{
    SteppingPeer kept(locks, file);
    ASSERT_TRUE(kept.ready()) << "the program that keeps the server did not attach";
    const auto address = addressIn(server);
    ASSERT_TRUE(address);
    const QByteArray name = "127.0.0.1/" + QByteArray::number(address->port) + ':' + QFile::encodeName(file);
    QByteArray parameters(1, char(isc_dpb_version1));
    for (const auto &[tag, value] : {std::pair<char, QByteArray>{isc_dpb_user_name, "SYSDBA"},
                                     {isc_dpb_password, "x"},
                                     {isc_dpb_config, "AuthClient = Legacy_Auth"}})
        parameters += tag + QByteArray(1, char(value.size())) + value;
    ISC_STATUS_ARRAY status{};
    isc_db_handle attachment = 0;
    EXPECT_NE(isc_attach_database(status, 0, name.constData(), &attachment, short(parameters.size()), parameters.constData()), 0)
        << "the server let in a login it does not take";
    if (attachment)
        isc_detach_database(status, &attachment);
    QByteArray logged;
    EXPECT_TRUE(eventually(
        [&] {
            QFile words(server.serverWordsFile());
            logged = words.open(QIODevice::ReadOnly) ? words.readAll() : QByteArray();
            return logged.contains("No matching plugins on server");
        },
        30000))
        << "the server's log in its root never told the refused login: " << logged.toStdString();
}

// The server's password is the user's alone: no command line of the machine (which every
// user may read) and no line of the log holds it, through the starts of new servers, each
// with a password of its own.
TEST_F(LocalServerTest, TheServersPasswordIsOnNoCommandLineAndInNoLog)
{
    CommandLineWatch watch;
    QProcessEnvironment watched = peerEnvironment(locks);
    watched.insert(QStringLiteral("ORV_TEST_SECURITY_MAKER_SEEN"), watch.fifo());
    QList<QByteArray> passwords;
    for (int start = 0; start < 5; ++start) {
        SCOPED_TRACE(start);
        // The keeper asked to end ends its server; the next program starts both anew.
        const qint64 serverPid = filePid(server.serverPidFile());
        const auto serverProcess = orv::ProcessIdentity::of(serverPid);
        ASSERT_TRUE(serverProcess) << "no server running";
        const qint64 keeperPid = serverProcess->parentPid();
        ASSERT_EQ(::kill(pid_t(keeperPid), SIGTERM), 0);
        ASSERT_TRUE(eventually([&] { return processGone(serverPid) && processGone(keeperPid); }, 30000))
            << "the keeper asked to end did not end with its server";
        const Peer started = runPeer(watched, {file, QStringLiteral("inicio")});
        ASSERT_EQ(started.exitCode, 0) << started.errors.toStdString();
        // The new server's maker was seen at work: the keeper's and its command lines were read.
        EXPECT_TRUE(watch.takeMakerSeen()) << "the security database's maker was not seen";
        watch.look();   // the server running
        const auto address = addressIn(server);
        ASSERT_TRUE(address) << "no address after the start";
        passwords << address->password;
    }
    watch.stop();
    QFile log(server.logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    for (const QByteArray &password : std::as_const(passwords)) {
        EXPECT_TRUE(watch.holding(password).isEmpty()) << watch.holding(password).join('\n').toStdString();
        EXPECT_FALSE(logged.contains(password)) << "the log holds the password";
    }
}

// A program that keeps running while its server is killed and another program takes the
// server's port (another user's Firebird, which knows neither the user nor the password)
// finds a new server of its lock folder at its next write.
TEST_F(LocalServerOwnLoopbackTest, ARunningProgramWhoseServerDiedAndWhosePortWasTakenFindsANewServer)
{
    SteppingPeer program(locks, file);
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.write(QStringLiteral("antes")).toStdString(), "ok");
    std::optional<LocalServer::Address> address;
    ASSERT_NO_FATAL_FAILURE(killKeeper(&address));
    orv::test::PrivateFirebirdServer other(address->port);
    if (!other.unavailableReason().isEmpty())
        GTEST_SKIP() << other.unavailableReason().toStdString();
    ASSERT_TRUE(other.start()) << other.unavailableReason().toStdString();

    EXPECT_EQ(program.write(QStringLiteral("depois")).toStdString(), "ok");
    EXPECT_EQ(program.write(QStringLiteral("mais")).toStdString(), "ok");
    const auto now = addressIn(server);
    ASSERT_TRUE(now) << "no new server";
    EXPECT_NE(now->port, address->port);
}

// A running program whose keeper was killed (its server with it) while another program took the
// server's port, and answers nobody there: the program sends nothing to that port, where it
// would have waited for an answer forever, and finds a new server of its lock folder.
TEST_F(LocalServerOwnLoopbackTest, ARunningProgramSendsNothingToWhoeverTookItsKilledServersPort)
{
    SteppingPeer program(locks, file);
    ASSERT_TRUE(program.ready());
    ASSERT_EQ(program.write(QStringLiteral("antes")).toStdString(), "ok");
    std::optional<LocalServer::Address> address;
    ASSERT_NO_FATAL_FAILURE(killKeeper(&address));
    // The killed server's last traces of the port go with it (only this test's programs are
    // on this loopback).
    std::optional<SilentListener> taker;
    ASSERT_TRUE(eventually([&] { return taker.emplace(address->port).port() == address->port; }, 30000))
        << "the old port could not be taken within 30 s: " << taker->error();

    EXPECT_EQ(program.write(QStringLiteral("depois")).toStdString(), "ok");
    EXPECT_FALSE(taker->anybodyCame()) << "the program went to the port another program took";
    const auto now = addressIn(server);
    ASSERT_TRUE(now) << "no new server";
    EXPECT_NE(now->port, address->port);
}

// A program's use of the server, reduced to the users' lock: a process of its own, started
// ahead, that takes the lock shared when told and ends when told again, so that no program's
// start (seconds on a loaded machine) comes between one use and the next.
class UsersLockTaker
{
public:
    explicit UsersLockTaker(const QString &usersLock)
    {
        const QByteArray path = QFile::encodeName(usersLock);
        if (::pipe2(m_told, O_CLOEXEC) != 0 || ::pipe2(m_held, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_told[1]);   // its input ends with the test's end alone
            ::close(m_held[0]);
            char word;
            const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
            if (fd < 0 || ::read(m_told[0], &word, 1) != 1 || ::flock(fd, LOCK_SH) != 0)
                ::_exit(1);
            (void)!::write(m_held[1], "h", 1);
            (void)!::read(m_told[0], &word, 1);   // told to end, or the test ended
            ::_exit(0);
        }
        ::close(m_told[0]);
        ::close(m_held[1]);
    }
    ~UsersLockTaker() { letGo(); }

    // True once it holds the lock (at most 30 s).
    bool take()
    {
        pollfd held{m_held[0], POLLIN, 0};
        char word;
        return m_pid > 0 && ::write(m_told[1], "t", 1) == 1 && ::poll(&held, 1, 30000) == 1 && ::read(m_held[0], &word, 1) == 1;
    }
    // Ends it, the lock let go with it.
    void letGo()
    {
        if (m_pid <= 0)
            return;
        ::close(m_told[1]);
        ::close(m_held[0]);
        orv::test::reapChild(m_pid);
        m_pid = -1;
    }

private:
    int m_told[2] = {-1, -1};
    int m_held[2] = {-1, -1};
    pid_t m_pid = -1;
};

// The server stays while programs come a few seconds apart, however briefly each uses it
// (the briefest: a process that takes the users' lock and ends at once): the time it waits for
// the next one counts from the last one's end. A program that comes then attaches to it. The
// times apart are counted between uses of the lock, never across a program's start or end
// (seconds each on a loaded machine).
TEST_F(LocalServerTest, ProgramsAFewSecondsApartKeepTheirServer)
{
    const QString usersLock = server.path() + QStringLiteral("/users.lock");
    qint64 first = 0;
    {
        // The server in use from here, whenever the fixture's program ended: one is started
        // again if it ended meanwhile.
        UsersLockTaker inUse(usersLock);
        ASSERT_TRUE(inUse.take()) << "the users' lock was not taken within 30 s";
        const Peer attached = runPeer(locks, {file, QStringLiteral("primeiro")});
        ASSERT_EQ(attached.exitCode, 0) << attached.errors.toStdString();
        first = filePid(server.serverPidFile());
        ASSERT_GT(first, 0) << "no server was started";
    }
    for (int program = 1; program <= 4; ++program) {
        SCOPED_TRACE(program);
        UsersLockTaker taker(usersLock);
        // Well within the 10 s the server waits for the next program after the last one.
        QThread::sleep(6);
        ASSERT_TRUE(taker.take()) << "the users' lock was not taken within 30 s";
        if (program < 4)
            continue;   // it ends at once
        // Kept in use while the program starts.
        const Peer last = runPeer(locks, {file, QStringLiteral("ultimo")});
        ASSERT_EQ(last.exitCode, 0) << last.errors.toStdString();
    }
    QFile said(server.logFile());
    EXPECT_EQ(filePid(server.serverPidFile()), first)
        << "a program a few seconds after the last one paid a new server; its keepers said:\n"
        << (said.open(QIODevice::ReadOnly) ? said.readAll().toStdString() : std::string());
}

// A lock folder another user made, or may write in, or whose server folder is a link to
// another folder, or a link another user made (who may point it elsewhere at any time): the
// address found there could be anybody's. The program refuses it in the
// user's words, naming the folder and what to do, and sends nothing to an address planted in
// it (where another user's keeper seems to run).
TEST(LocalServerLockFolder, AFolderAnotherUserCouldChangeIsRefusedAndNothingIsSent)
{
    enum class Made { ByAnotherUser, WritableByOthers, WithServerALink, ALinkOfAnotherUser };
    const struct {
        const char *name;
        Made made;
    } cases[] = {
        {"made by another user", Made::ByAnotherUser},
        {"writable by others", Made::WritableByOthers},
        {"its server folder a link", Made::WithServerALink},
        {"a link another user made to a folder of the user's", Made::ALinkOfAnotherUser},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if ((c.made == Made::ByAnotherUser || c.made == Made::ALinkOfAnotherUser) && ::geteuid() != 0)
            continue;   // only the administrator can give a folder or link to another user here
        orv::test::TemporaryFolder folder;
        const orv::test::TestDatabase database{folder};
        SilentListener listener;
        ASSERT_GT(listener.port(), 0);
        QTemporaryDir lockHome;
        const QString locks = lockHome.filePath(QStringLiteral("locks"));
        const QByteArray lockPath = QFile::encodeName(locks);
        // Where the lock folder's path leads.
        const QString target = c.made == Made::ALinkOfAnotherUser ? lockHome.filePath(QStringLiteral("ours")) : locks;
        ASSERT_TRUE(QDir().mkpath(target));
        // A keeper seems to run there: its lock is held and an address is written.
        const QString planted = c.made == Made::WithServerALink ? lockHome.filePath(QStringLiteral("elsewhere"))
                                                                : target + QStringLiteral("/server");
        int keeper = -1;
        if (c.made != Made::ByAnotherUser) {
            ASSERT_TRUE(QDir().mkpath(planted));
            ASSERT_EQ(::chmod(QFile::encodeName(planted).constData(), 0700), 0);
            QFile address(planted + QStringLiteral("/address"));
            ASSERT_TRUE(address.open(QIODevice::WriteOnly));
            address.write(QByteArray::number(listener.port()) + " plantada\n");
            address.close();
            keeper = ::open(QFile::encodeName(planted + QStringLiteral("/keeper.lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_EQ(::flock(keeper, LOCK_EX), 0);
        }
        switch (c.made) {
        case Made::ByAnotherUser:
            ASSERT_EQ(::chmod(lockPath.constData(), 0755), 0);
            ASSERT_EQ(::chown(lockPath.constData(), 65534, 65534), 0);
            break;
        case Made::WritableByOthers:
            ASSERT_EQ(::chmod(lockPath.constData(), 0777), 0);
            break;
        case Made::WithServerALink:
            ASSERT_EQ(::chmod(lockPath.constData(), 0700), 0);
            ASSERT_EQ(::symlink(QFile::encodeName(planted).constData(), QFile::encodeName(locks + QStringLiteral("/server")).constData()), 0);
            break;
        case Made::ALinkOfAnotherUser:
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0700), 0);
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), lockPath.constData()), 0);
            ASSERT_EQ(::lchown(lockPath.constData(), 65534, 65534), 0);
            break;
        }
        const Peer refused = runPeer(locks, {database.path(), QStringLiteral("plantado")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.errors.contains(locks) && refused.errors.contains(QStringLiteral("FIREBIRD_LOCK")))
            << refused.errors.toStdString();
        EXPECT_FALSE(listener.anybodyCame()) << "the program reached the address planted in the folder";
        if (keeper >= 0)
            ::close(keeper);
        // A server started for the folder all the same ends with it.
        QFile::remove(locks);
        QDir(target).removeRecursively();
    }
}

// A running server reads its configuration (databases.conf among it) at each attachment from
// the root it was started in, never again by path: another user cannot rename the lock folder
// out of a sticky shared folder (as /tmp), and a folder put at its path afterwards (by the
// user alone, who can) is never read. An alias planted there is unknown to the server.
TEST(LocalServerLockFolder, ARunningServerNeverReadsAFolderPutAtItsPath)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    QTemporaryDir above;
    ASSERT_EQ(::chmod(QFile::encodeName(above.path()).constData(), 0755), 0);
    const QString shared = above.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString locks = shared + QStringLiteral("/locks");
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase database{folder};
    const Peer made = runPeer(locks, {QStringLiteral("--hold-write"), database.path(), QStringLiteral("0"),
                                      QStringLiteral("create table PEER (VAL varchar(20))")});
    ASSERT_EQ(made.exitCode, 0) << made.errors.toStdString();
    const LocalServerFolder server{locks};
    const auto address = addressIn(server);
    ASSERT_TRUE(address);
    const qint64 serverPid = filePid(server.serverPidFile());
    const QString moved = shared + QStringLiteral("/moved");
    const auto cleanUp = qScopeGuard([&] {
        QDir(locks).removeRecursively();
        QDir(moved).removeRecursively();
        EXPECT_TRUE(serverPid <= 0 || eventually([&] { return processGone(serverPid); }, 30000))
            << "the server outlived its lock folder";
    });

    QProcess his;
    his.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                         QStringLiteral("mv"), QStringLiteral("-T"), locks, shared + QStringLiteral("/his")});
    ASSERT_TRUE(his.waitForFinished(30000)) << "mv did not end within 30 s";
    EXPECT_NE(his.exitCode(), 0) << "another user renamed the lock folder";
    ASSERT_TRUE(QFileInfo(locks).isDir());

    ASSERT_EQ(::rename(QFile::encodeName(locks).constData(), QFile::encodeName(moved).constData()), 0);
    ASSERT_TRUE(QDir().mkpath(server.rootFolder()));
    QFile aliases(server.rootFolder() + QStringLiteral("/databases.conf"));
    ASSERT_TRUE(aliases.open(QIODevice::WriteOnly));
    aliases.write("plantado = " + QFile::encodeName(database.path()) + '\n');
    aliases.close();
    orv::IBDatabase planted;
    planted.setDatabaseName(QStringLiteral("127.0.0.1/%1:plantado").arg(address->port));
    planted.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + QString::fromLatin1(address->password)});
    QString refused;
    try {
        planted.open();
        planted.close();
    } catch (const orv::IBError &error) {
        refused = error.message();
    }
    EXPECT_FALSE(refused.isEmpty()) << "the server read the aliases put at its lock folder's path";
}

// A program offers the lock folder's server the one way of logging in it knows (Srp): a
// listener at the address learns of no other.
TEST(LocalServerLockFolder, AProgramOffersTheServerSrpAlone)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase database{folder};
    SilentListener listener;
    ASSERT_GT(listener.port(), 0);
    QTemporaryDir lockHome;
    const QString locks = lockHome.filePath(QStringLiteral("locks"));
    ASSERT_TRUE(QDir().mkpath(locks + QStringLiteral("/server")));
    ASSERT_EQ(::chmod(QFile::encodeName(locks).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(locks + QStringLiteral("/server")).constData(), 0700), 0);
    QFile address(locks + QStringLiteral("/server/address"));
    ASSERT_TRUE(address.open(QIODevice::WriteOnly));
    address.write(QByteArray::number(listener.port()) + " senha\n");
    address.close();
    // The listener's process (this one) stands as the server.
    QFile serverPid(locks + QStringLiteral("/server/server.pid"));
    ASSERT_TRUE(serverPid.open(QIODevice::WriteOnly));
    serverPid.write(QByteArray::number(::getpid()));
    serverPid.close();
    const int keeper = ::open(QFile::encodeName(locks + QStringLiteral("/server/keeper.lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct flock claim {};
    claim.l_type = F_WRLCK;
    ASSERT_EQ(::fcntl(keeper, F_OFD_SETLK, &claim), 0);
    QProcess peer;
    peer.setProcessEnvironment(peerEnvironment(locks));
    peer.start(QStringLiteral(ORV_FIREBIRD_PEER), {database.path(), QStringLiteral("metodo")});
    const QByteArray offered = listener.firstWords(60000);
    // The keeper gone, the program starts one of its own.
    ::close(keeper);
    if (!peer.waitForFinished(90000)) {
        peer.kill();
        peer.waitForFinished(5000);
        ADD_FAILURE() << "the program did not end within 90 s";
    }
    QDir(locks).removeRecursively();
    ASSERT_FALSE(offered.isEmpty()) << "the program did not come to the address";
    EXPECT_TRUE(offered.contains("Srp"));
    EXPECT_FALSE(offered.contains("Srp256"));
    EXPECT_FALSE(offered.contains("Legacy_Auth"));
}

// Without a lock folder of its own choosing, every program of a user takes the one named by
// the user's id, whatever its environment holds: one started in the desktop session (with a
// runtime folder) and one started as cron starts it (without) share one server. Both run in
// a mount namespace of their own, with a /tmp of their own.
TEST(LocalServerLockFolder, TheProgramsOfAUserShareOneServerWhereverTheyWereStarted)
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace can be made here (unshare -m needs CAP_SYS_ADMIN)";
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase database{folder};
    // The database's folder is seen as /tmp/db under the namespace's own /tmp.
    const QString script = QStringLiteral(
        "staging='%1/tmp'; mkdir \"$staging\"; mount -t tmpfs -o mode=1777 tmpfs \"$staging\"; "
        "mkdir \"$staging/db\"; mount --bind '%1' \"$staging/db\"; mount --move \"$staging\" /tmp; "
        "mkdir -m 700 /tmp/runtime; locks=/tmp/orv-firebird-$(id -u); "
        "XDG_RUNTIME_DIR=/tmp/runtime '%2' --hold-write /tmp/db/%3 0 'create table PEER (VAL varchar(20))' >&2; "
        " cat \"$locks/server/server.pid\" 2>/dev/null || true; echo; "
        "env -u XDG_RUNTIME_DIR '%2' /tmp/db/%3 cron >&2; cat \"$locks/server/server.pid\" 2>/dev/null || true; echo; "
        "ls -A /tmp/runtime; rm -rf \"$locks\" /tmp/runtime/*")
        .arg(folder.path(), QStringLiteral(ORV_FIREBIRD_PEER), QFileInfo(database.path()).fileName());
    QProcess both;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("FIREBIRD_LOCK"));
    both.setProcessEnvironment(environment);
    both.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                          QStringLiteral("sh"), QStringLiteral("-ec"), script});
    ASSERT_TRUE(both.waitForFinished(120000)) << "the two programs did not end within 120 s";
    const QString errors = QString::fromLocal8Bit(both.readAllStandardError());
    ASSERT_EQ(both.exitCode(), 0) << errors.toStdString();
    const QStringList told = QString::fromLocal8Bit(both.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(told.size(), 2) << errors.toStdString();
    const qint64 first = told[0].toLongLong();
    const qint64 second = told[1].toLongLong();
    EXPECT_GT(first, 0) << "the session's program started no server in the user's folder";
    EXPECT_EQ(second, first) << "the program started as cron starts it used another server";
    EXPECT_EQ(told.value(2), QString()) << "the session's runtime folder was used";
    for (const qint64 server : {first, second})
        EXPECT_TRUE(server <= 0 || eventually([&] { return processGone(server); }, 30000))
            << "the server outlived its lock folder";
}

// The run's last check that the tests' server ended: it fails while the keeper holds its lock,
// and when a folder the tests' programs used has no keeper's lock (nothing would be checked).
TEST(LocalServerEndedCheck, FailsWhileTheKeeperRunsAndWhenItsLockIsMissing)
{
    const struct {
        const char *name;
        bool serverFolder;
        bool keeperLock;
        bool held;
        int exitCode;
    } cases[] = {
        {"no test program needed a server", false, false, false, 0},
        {"the keeper's lock missing", true, false, false, 1},
        {"the keeper ended", true, true, false, 0},
        {"the keeper runs", true, true, true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TemporaryFolder locks;
        if (c.serverFolder) {
            ASSERT_TRUE(QDir(locks.path()).mkdir(QStringLiteral("server")));
        }
        int keeper = -1;
        if (c.keeperLock) {
            keeper = ::open(QFile::encodeName(locks.filePath(QStringLiteral("server/keeper.lock"))).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(keeper, 0);
            if (c.held) {
                ASSERT_EQ(::flock(keeper, LOCK_EX), 0);
            }
        }
        QProcess check;
        check.start(QStringLiteral("sh"), {QStringLiteral(ORV_SOURCE_DIR "/tests/support/local-server-ended.sh"), locks.path(), QStringLiteral("1")});
        ASSERT_TRUE(check.waitForFinished(30000)) << "the check did not end within 30 s";
        EXPECT_EQ(check.exitCode(), c.exitCode) << check.readAllStandardError().toStdString();
        if (keeper >= 0)
            ::close(keeper);
    }
}

// Every test program uses the build's own lock folder, and so the tests' own server, even
// when the environment names another (a developer's own programs' folder).
TEST(TestLockFolder, IsTheBuildsOwnWhateverTheEnvironmentNames)
{
    if (qEnvironmentVariableIsSet("ORV_TEST_LOCK_FOLDER_CHILD")) {
        EXPECT_EQ(qgetenv("FIREBIRD_LOCK").toStdString(), ORV_TEST_LOCK_FOLDER);
        return;
    }
    orv::test::TemporaryFolder developers;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), developers.path());
    environment.insert(QStringLiteral("ORV_TEST_LOCK_FOLDER_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                {QStringLiteral("--gtest_filter=TestLockFolder.IsTheBuildsOwnWhateverTheEnvironmentNames")});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the test program did not end within 60 s";
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

// A server stopped (as a debugger or a frozen desktop stops one) and its keeper: a program that
// needs it is told which process is stopped and to continue it, never to end the keeper that
// serves the other programs; a server stopped for a while is tried again and answers.
TEST_F(LocalServerTest, AStoppedServerIsNamedAndTriedAgain)
{
    const qint64 serverPid = filePid(server.serverPidFile());
    ASSERT_GT(serverPid, 0);
    {
        const Stopped stopped(serverPid);
        const Peer refused = runPeer(locks, {file, QStringLiteral("parado")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.errors.contains(
            QStringLiteral("O servidor do banco de dados deste usuário (o programa firebird, processo %1) está parado").arg(serverPid)))
            << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(QStringLiteral("kill -CONT %1").arg(serverPid))) << refused.errors.toStdString();
        EXPECT_FALSE(refused.errors.contains(QStringLiteral("encerre"))) << refused.errors.toStdString();
        EXPECT_FALSE(refused.errors.contains(QStringLiteral("connection rejected"))) << refused.errors.toStdString();
    }
    // Stopped until the program has come back to it after its first try gave up.
    const auto address = addressIn(server);
    ASSERT_TRUE(address);
    auto stopped = std::make_unique<Stopped>(serverPid);
    const QSet<QByteArray> before = clientsOf(address->port);
    QProcess program;
    program.setProcessEnvironment(peerEnvironment(locks));
    program.start(QStringLiteral(ORV_FIREBIRD_PEER), {file, QStringLiteral("de novo")});
    QSet<QByteArray> tries;
    const bool again = eventually([&] { return (tries += clientsOf(address->port) - before).size() >= 2; }, 60000);
    stopped.reset();
    EXPECT_TRUE(again) << "the program did not try the server again";
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end within 60 s";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

// A keeper stopped in each of the moments it holds something a program waits for: the users'
// lock alone (as it looks whether anybody uses the server), the start lock at its idle end
// (waiting for its server to end), and after its server died. The program names it at once.
TEST_F(LocalServerTest, AStoppedKeeperIsNamedWhateverItHolds)
{
    const qint64 serverPid = filePid(server.serverPidFile());
    const auto serverProcess = orv::ProcessIdentity::of(serverPid);
    ASSERT_TRUE(serverProcess);
    const qint64 keeperPid = serverProcess->parentPid();
    const QString usersLock = server.path() + QStringLiteral("/users.lock");
    const QString startLock = server.path() + QStringLiteral("/start.lock");
    const auto expectNamed = [&](const char *moment) {
        SCOPED_TRACE(moment);
        const Peer refused = runPeer(locks, {file, QStringLiteral("parado")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.errors.contains(QStringLiteral("O programa orv-local-server deste usuário (processo %1) está parado").arg(keeperPid)))
            << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(QStringLiteral("kill -CONT %1").arg(keeperPid))) << refused.errors.toStdString();
    };
    {
        // A program's end has the keeper wait for the users' lock alone; it has it the moment the
        // last user lets go, and is stopped right then: its threads share this thread's processor,
        // which this one keeps (real-time) until the stop is sent, so the waiter woken by the
        // letting go takes the lock before it stops (a woken wait takes what it waited for first).
        cpu_set_t all;
        ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(::sched_getcpu(), &one);
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        ASSERT_EQ(::sched_setaffinity(pid_t(keeperPid), sizeof one, &one), 0);
        const auto unpinned = qScopeGuard([&] {
            ::sched_setaffinity(0, sizeof all, &all);
            ::sched_setaffinity(pid_t(keeperPid), sizeof all, &all);
        });
        std::unique_ptr<Stopped> stopped;
        for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
            const int mine = ::open(QFile::encodeName(usersLock).constData(), O_RDWR | O_CLOEXEC);
            ASSERT_EQ(::flock(mine, LOCK_SH), 0);
            ::close(::open(QFile::encodeName(usersLock).constData(), O_RDONLY | O_CLOEXEC));
            ASSERT_TRUE(eventually([&] { return holdsAlone(usersLock, keeperPid, true); }, 30000))
                << "the keeper did not wait for the users' lock";
            const sched_param first{1};
            const bool realTime = ::sched_setscheduler(0, SCHED_FIFO, &first) == 0;
            ::flock(mine, LOCK_UN);
            stopped = std::make_unique<Stopped>(keeperPid);
            const sched_param plain{0};
            if (realTime)
                ::sched_setscheduler(0, SCHED_OTHER, &plain);
            ::close(mine);
            if (!eventually([&] { return processState(keeperPid) == 'T'; }, 5000) || !holdsAlone(usersLock, keeperPid))
                stopped.reset();   // it let go before it stopped: once more
        }
        ASSERT_TRUE(stopped) << "the keeper was never stopped holding the users' lock";
        expectNamed("holding the users' lock");
    }
    {
        // At its idle end it holds the start lock while its server (stopped) is asked to end.
        auto serverStopped = std::make_unique<Stopped>(serverPid);
        ASSERT_TRUE(eventually([&] { return holdsAlone(startLock, keeperPid); }, 60000)) << "the keeper never came to its idle end";
        const Stopped stopped(keeperPid);
        ASSERT_TRUE(eventually([&] { return processState(keeperPid) == 'T'; }, 5000));
        ASSERT_TRUE(holdsAlone(startLock, keeperPid)) << "the keeper let go of the start lock before it stopped";
        serverStopped.reset();   // it ends as asked; the keeper does not hear it
        expectNamed("holding the start lock at its idle end");
    }
    ASSERT_TRUE(eventually([&] { return processGone(serverPid) && processGone(keeperPid); }, 30000)) << "the keeper did not end";
    const Peer started = runPeer(locks, {file, QStringLiteral("novo")});
    ASSERT_EQ(started.exitCode, 0) << started.errors.toStdString();
    const qint64 newServer = filePid(server.serverPidFile());
    const auto newProcess = orv::ProcessIdentity::of(newServer);
    ASSERT_TRUE(newProcess);
    const qint64 newKeeper = newProcess->parentPid();
    {
        const Stopped stopped(newKeeper);
        ::kill(pid_t(newServer), SIGKILL);
        ASSERT_TRUE(eventually([&] { return processState(newServer) == 'Z'; }, 30000)) << "the server did not die";
        const Peer refused = runPeer(locks, {file, QStringLiteral("parado")});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.errors.contains(QStringLiteral("O programa orv-local-server deste usuário (processo %1) está parado").arg(newKeeper)))
            << "after its server died: " << refused.errors.toStdString();
    }
}

// Another user who keeps connections open to the user's server (knowing no password, he can do
// nothing else with them) is named as the reason it does not answer, not the user's own keeper.
TEST_F(LocalServerTest, AServerFloodedByAnotherUsersConnectionsNamesHim)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    // A server started with few files to spare (a machine's low limit of open files), which the
    // other user's connections use up.
    std::optional<LocalServer::Address> address;
    ASSERT_NO_FATAL_FAILURE(killKeeper(&address));
    QProcess started;
    started.setProcessEnvironment(peerEnvironment(locks));
    started.start(QStringLiteral("prlimit"), {QStringLiteral("--nofile=256:256"), QStringLiteral(ORV_FIREBIRD_PEER), file, QStringLiteral("limitado")});
    ASSERT_TRUE(started.waitForFinished(90000)) << "the program did not end within 90 s";
    ASSERT_EQ(started.exitCode(), 0) << started.readAllStandardError().toStdString();
    address = addressIn(server);
    ASSERT_TRUE(address);
    const AnotherUsersConnections flood(address->port, 400);
    ASSERT_GT(flood.opened(), 0) << "the other user could not connect";
    const Peer refused = runPeer(locks, {file, QStringLiteral("inundado")});
    EXPECT_EQ(refused.exitCode, 1) << "opened " << flood.opened();
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("o usuário nobody mantém"))) << refused.errors.toStdString();
    EXPECT_FALSE(refused.errors.contains(QStringLiteral("orv-local-server"))) << refused.errors.toStdString();
}

// A program is told when it has to wait for a start of the server, and when the wait is over:
// the first program of a lock folder waits, the next one, whose server runs, does not.
TEST_F(LocalServerTest, AProgramIsToldWhileTheServerStarts)
{
    const qint64 first = filePid(server.serverPidFile());
    ASSERT_TRUE(eventually([&] { return processGone(first); }, 60000)) << "the server outlived its programs";
    const Peer starting = runPeer(locks, {QStringLiteral("--tell-start"), file, QStringLiteral("primeiro")});
    EXPECT_EQ(starting.exitCode, 0) << starting.errors.toStdString();
    EXPECT_EQ(starting.errors.split(u'\n', Qt::SkipEmptyParts), (QStringList{"iniciando", "iniciado"}));
    const Peer running = runPeer(locks, {QStringLiteral("--tell-start"), file, QStringLiteral("segundo")});
    EXPECT_EQ(running.exitCode, 0) << running.errors.toStdString();
    EXPECT_EQ(running.errors, QString());
}

// Which names reach a server of their own, and the rest of a CREATE DATABASE statement as the
// local server takes it: its administrator, the other clauses as written.
TEST(LocalServerNames, ServersAndFilesAreToldApartAndACreateTakesTheServersAdministrator)
{
    const struct {
        const char *name;
        bool local;
    } names[] = {
        {"/srv/dados/orv.gdb", true},     {"orv.gdb", true},           {"dados/orv.gdb", true},
        {"/srv/a:b/orv.gdb", true},       {"./a:b/orv.gdb", true},     {"servidor:/srv/orv.gdb", false},
        {"127.0.0.1/3050:/srv/orv.gdb", false}, {"servidor/gds_db:/srv/orv.gdb", false},
        {"inet://servidor/orv.gdb", false}, {"\\\\servidor\\orv.gdb", false},
    };
    for (const auto &n : names)
        EXPECT_EQ(LocalServer::isLocalDatabase(QString::fromLatin1(n.name)), n.local) << n.name;

    const LocalServer::Address address{3050, "Segredo9"};
    const struct {
        const char *clauses;
        const char *sent;
    } creates[] = {
        {"USER 'SYSDBA' PASSWORD 'tulipwind' PAGE_SIZE 8192", "USER 'SYSDBA' PASSWORD 'Segredo9' PAGE_SIZE 8192"},
        {"user \"o\"\"dono\" password 'a''b c' page_size 4096", "user 'SYSDBA' password 'Segredo9' page_size 4096"},
        {"PAGE_SIZE 4096", "PAGE_SIZE 4096 USER 'SYSDBA' PASSWORD 'Segredo9'"},
    };
    for (const auto &c : creates)
        EXPECT_EQ(LocalServer::createClause(address, QString::fromLatin1(c.clauses)), QString::fromLatin1(c.sent)) << c.clauses;
    EXPECT_EQ(LocalServer::remoteName(address, QStringLiteral("/srv/orv.gdb")), QStringLiteral("127.0.0.1/3050:/srv/orv.gdb"));
}
