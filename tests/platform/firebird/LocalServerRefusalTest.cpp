// When the local server cannot be had, a program says why in one Portuguese sentence that
// names the cause and what to do: a folder that cannot be written (read-only, another user's,
// a parent that cannot be made, a full disk), the server program missing, the server's own
// reason, a server that does not answer. Each case is a program of its own in a private lock
// folder, most in a mount namespace of their own, where a folder is made read-only or small.
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/LocalServerFolder.h"
#include "platform/firebird/LocalServerRefusal.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using orv::LocalServerFolder;

struct Outcome {
    int exitCode = -1;
    QString errors;
};

// Runs the peer writing one row into the database, with the lock folder given, its command
// line put behind `prefix` (a namespace's set-up, another user).
Outcome runPeer(const QString &lockFolder, const QStringList &prefix, const QString &database)
{
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
    peer.setProcessEnvironment(environment);
    QStringList command = prefix;
    command << QStringLiteral(ORV_FIREBIRD_PEER) << database << QStringLiteral("recusado");
    peer.start(command.takeFirst(), command);
    if (!peer.waitForFinished(120000)) {
        peer.kill();
        peer.waitForFinished(5000);
        return {-1, QStringLiteral("the program did not end within 120 s")};
    }
    return {peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1,
            QString::fromUtf8(peer.readAllStandardError()).trimmed()};
}

// The command that runs the rest in a mount namespace of its own after the shell commands.
QStringList inNamespace(const QString &setup)
{
    return {QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
            QStringLiteral("sh"), QStringLiteral("-ec"), setup + QStringLiteral("; exec \"$@\""), QStringLiteral("sh")};
}

bool namespacesAvailable()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("--propagation"),
                                            QStringLiteral("private"), QStringLiteral("true")});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// What a message to the user must never hold: the keeper's log lines (dated, with process
// ids), the system's or the engine's English.
void expectPlainPortuguese(const QString &message)
{
    static const QRegularExpression logLine(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d|orv-local-server\\["));
    EXPECT_FALSE(message.contains(logLine)) << message.toStdString();
    for (const char *english : {"Read-only file system", "Permission denied", "No such file", "Not a directory",
                                "No space left", "connection rejected", "Unable to complete", "operating system"})
        EXPECT_FALSE(message.contains(QLatin1String(english))) << english << ": " << message.toStdString();
}

class LocalServerRefusalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!namespacesAvailable())
            GTEST_SKIP() << "no mount namespace can be made here (unshare -m needs CAP_SYS_ADMIN)";
    }

    orv::test::TemporaryFolder folder;
    // The user's alone, as every folder above a lock folder must be (the temporary folders
    // are every user's when the tests run against a system server).
    QTemporaryDir lockHome;
    const QString locks = lockHome.filePath(QStringLiteral("locks"));
    const orv::test::TestDatabase database{folder};
};

} // namespace

// A folder the program cannot write in: read-only (empty, or with the server's folder made by
// an earlier run), under a parent that cannot be made, a file where a folder should be, and a
// file system full to the last byte. Each is said once, naming the folder and what to do.
TEST_F(LocalServerRefusalTest, AFolderThatCannotBeWrittenIsNamedWithWhatToDo)
{
    const QString file = lockHome.filePath(QStringLiteral("arquivo"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const struct {
        const char *name;
        QString setup;
        QString lockFolder;
        QString sentence;
    } cases[] = {
        {"an empty read-only folder", QStringLiteral("mkdir -p '%1'; mount --bind -o ro '%1' '%1'").arg(locks), locks,
         QStringLiteral("A pasta %1 está num sistema de arquivos somente leitura").arg(locks)},
        {"a read-only folder an earlier run prepared",
         QStringLiteral("mkdir -p -m 700 '%1/server'; touch '%1/server/start.lock'; mount --bind -o ro '%1' '%1'").arg(locks),
         locks, QStringLiteral("A pasta %1/server está num sistema de arquivos somente leitura").arg(locks)},
        {"a parent that cannot be made", QStringLiteral("mkdir -p '%1'; mount --bind -o ro '%1' '%1'").arg(locks),
         locks + QStringLiteral("/a/b"), QStringLiteral("A pasta %1 está num sistema de arquivos somente leitura").arg(locks)},
        {"a file where a folder should be", QStringLiteral("true"), file + QStringLiteral("/locks"),
         QStringLiteral("%1 é um arquivo, não uma pasta").arg(file)},
        {"a full disk",
         QStringLiteral("mkdir -p '%1'; mount -t tmpfs -o size=2m,mode=700 tmpfs '%1'; dd if=/dev/zero of='%1/cheio' bs=64k "
                        "2>/dev/null || true")
             .arg(locks),
         locks, QStringLiteral("Não há espaço livre no disco da pasta %1").arg(locks)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome refused = runPeer(c.lockFolder, inNamespace(c.setup), database.path());
        EXPECT_EQ(refused.exitCode, 1) << refused.errors.toStdString();
        EXPECT_EQ(refused.errors.count(c.sentence), 1) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(QLatin1String("FIREBIRD_LOCK"))) << refused.errors.toStdString();
        expectPlainPortuguese(refused.errors);
    }
}

// The server program missing: the package to install, once, however often a start was tried.
TEST_F(LocalServerRefusalTest, AMissingServerProgramNamesThePackageToInstall)
{
    const Outcome refused = runPeer(locks, inNamespace(QStringLiteral("mount --bind /dev/null /usr/sbin/firebird")),
                                    database.path());
    EXPECT_EQ(refused.exitCode, 1) << refused.errors.toStdString();
    EXPECT_EQ(refused.errors.count(QStringLiteral("não está instalado")), 1) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("apt-get install firebird3.0-server"))) << refused.errors.toStdString();
    expectPlainPortuguese(refused.errors);
}

// The server itself refuses to start (its engine lock folder read-only): what it said is read
// from its reason file and told as the folder that cannot be written.
TEST_F(LocalServerRefusalTest, TheServersOwnReasonIsToldInPortuguese)
{
    const LocalServerFolder server(locks);
    const QString engineLocks = server.rootFolder() + QStringLiteral("/lock");
    const Outcome refused = runPeer(
        locks,
        inNamespace(QStringLiteral("mkdir -p -m 700 '%1'; mkdir -p '%2'; mount --bind -o ro '%2' '%2'").arg(server.path(), engineLocks)),
        database.path());
    EXPECT_EQ(refused.exitCode, 1) << refused.errors.toStdString();
    EXPECT_EQ(refused.errors.count(QStringLiteral("A pasta %1 está num sistema de arquivos somente leitura").arg(engineLocks)), 1)
        << refused.errors.toStdString();
    expectPlainPortuguese(refused.errors);
}

// No port of 127.0.0.1 can be had (a network namespace of its own, every port it hands out
// reserved): the keeper says so, and the program tells it, not a file to read.
TEST_F(LocalServerRefusalTest, NoFreePortIsTold)
{
    const Outcome refused = runPeer(
        locks,
        {QStringLiteral("unshare"), QStringLiteral("-n"), QStringLiteral("sh"), QStringLiteral("-ec"),
         QStringLiteral("ip link set lo up; echo '40000 40001' > /proc/sys/net/ipv4/ip_local_port_range; "
                        "echo 40000-40001 > /proc/sys/net/ipv4/ip_local_reserved_ports; exec \"$@\""),
         QStringLiteral("sh")},
        database.path());
    EXPECT_EQ(refused.exitCode, 1) << refused.errors.toStdString();
    EXPECT_EQ(refused.errors.count(QStringLiteral("Nenhuma porta de 127.0.0.1 está livre")), 1) << refused.errors.toStdString();
    expectPlainPortuguese(refused.errors);
    QFile log(LocalServerFolder(locks).logFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLocal8Bit(log.readAll()).contains(QStringLiteral("Nenhuma porta de 127.0.0.1 está livre")));
}

// A lock folder another user made, which this one cannot write: its owner and FIREBIRD_LOCK.
TEST(LocalServerRefusal, ALockFolderOfAnotherUserNamesItsOwner)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "making a folder another user owns needs root";
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase database(folder);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString locks = folder.filePath(QStringLiteral("locks"));
    ASSERT_TRUE(QDir().mkpath(locks));
    ASSERT_EQ(::chown(QFile::encodeName(locks).constData(), 1, 1), 0);   // daemon's
    ASSERT_EQ(::chmod(QFile::encodeName(locks).constData(), 0755), 0);
    const Outcome refused = runPeer(locks, {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                            QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")},
                                    database.path());
    EXPECT_EQ(refused.exitCode, 1) << refused.errors.toStdString();
    EXPECT_EQ(refused.errors.count(QStringLiteral("A pasta %1 pertence ao usuário daemon").arg(locks)), 1)
        << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(QLatin1String("FIREBIRD_LOCK"))) << refused.errors.toStdString();
    expectPlainPortuguese(refused.errors);
}

// What the server writes when it does not start, told as the cause it shows, or, for words
// this program does not know, as the file that holds them.
TEST(LocalServerRefusal, TheServersWordsAreToldAsTheirCauseOrTheirFileNamed)
{
    const QString file = QStringLiteral("/srv/locks/server/root/firebird3.0.log");
    const struct {
        const char *words;
        QString sentence;
    } cases[] = {
        {"/srv/locks/server/root/security3.fdb\noperating system directive access failed\n-Read-only file system\n"
         "-/srv/locks/server/root/lock/\n",
         QStringLiteral("A pasta /srv/locks/server/root/lock está num sistema de arquivos somente leitura")},
        {"I/O error during \"open O_CREAT\" operation\n-No space left on device\n-/srv/locks/server/root/lock/fb_init\n",
         QStringLiteral("Não há espaço livre no disco da pasta /srv/locks/server/root/lock/fb_init")},
        {"INET/inet_error: bind errno = 98\nAddress already in use\n",
         QStringLiteral("Outro programa tomou a porta do servidor do banco de dados")},
        {"Can not access lock files directory /proc/x\n",
         QStringLiteral("O servidor Firebird não iniciou, e o motivo que ele deu está no arquivo %1").arg(file)},
        {"", QStringLiteral("O servidor Firebird não iniciou, e o motivo que ele deu está no arquivo %1").arg(file)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.words);
        const QString told = orv::LocalServerRefusal::serverReason(QString::fromUtf8(c.words), file);
        EXPECT_TRUE(told.startsWith(c.sentence)) << told.toStdString();
        expectPlainPortuguese(told);
    }
}

namespace {

// A folder of the test's own that every user may pass through (as the folders above a lock
// folder are), whatever the temporary folders of the run are.
class OpenFolder
{
public:
    OpenFolder() { ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

constexpr uid_t nobody = 65534;

// A folder made with its owner and mode, as its owner would have made it.
void makeFolder(const QString &path, uid_t owner, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::mkdir(name.constData(), 0700), 0) << path.toStdString();
    ASSERT_EQ(::chown(name.constData(), owner, owner), 0);
    ASSERT_EQ(::chmod(name.constData(), mode), 0);
}

// Removes a lock folder, and waits (bounded) for the server started for it to end with it.
void removeLockFolder(const QString &locks)
{
    QFile pidFile(locks + QStringLiteral("/server/server.pid"));
    const qint64 server = pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed().toLongLong() : 0;
    QDir(locks).removeRecursively();
    for (const QDeadlineTimer deadline(30000); server > 0 && orv::ProcessIdentity::of(server); QThread::msleep(50))
        ASSERT_FALSE(deadline.hasExpired()) << "the server outlived its lock folder";
}

} // namespace

// The folders above the lock folder: each the user's or the administrator's and writable by
// nobody else, or sticky (as /tmp) where what is below is the user's. Any other lets another
// user put a folder of his at the lock folder's path: refused naming that folder, before
// anything is made or started.
TEST(LocalServerLockFolderChain, AFolderAboveThatAnotherUserCanChangeIsRefusedBeforeAnythingIsMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a folder to another user needs root";
    const struct {
        const char *name;
        uid_t owner;
        mode_t mode;
        QString sentence;   // %1: the folder above, empty where it is accepted
    } cases[] = {
        {"writable by every user", 0, 0777, QStringLiteral("Outros usuários podem gravar na pasta %1")},
        {"writable by its group", 0, 0775, QStringLiteral("Outros usuários podem gravar na pasta %1")},
        {"another user's, sticky", nobody, 01777, QStringLiteral("A pasta %1, acima da pasta de bloqueio, pertence ao usuário nobody")},
        {"another user's, closed", nobody, 0755, QStringLiteral("A pasta %1, acima da pasta de bloqueio, pertence ao usuário nobody")},
        {"the administrator's, sticky (as /tmp)", 0, 01777, QString()},
        {"the administrator's, closed", 0, 0755, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const OpenFolder folder;
        const orv::test::TemporaryFolder databaseFolder;
        const orv::test::TestDatabase database(databaseFolder);
        orv::test::execute(*database.connect(), {QStringLiteral("create table PEER (VAL varchar(20))")});
        const QString shared = folder.filePath(QStringLiteral("shared"));
        makeFolder(shared, c.owner, c.mode);
        const QString locks = shared + QStringLiteral("/her-lock");
        const Outcome outcome = runPeer(locks, {}, database.path());
        if (c.sentence.isEmpty()) {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
            removeLockFolder(locks);
            continue;
        }
        EXPECT_EQ(outcome.exitCode, 1) << outcome.errors.toStdString();
        EXPECT_EQ(outcome.errors.count(c.sentence.arg(shared)), 1) << outcome.errors.toStdString();
        EXPECT_TRUE(outcome.errors.contains(QLatin1String("FIREBIRD_LOCK"))) << outcome.errors.toStdString();
        expectPlainPortuguese(outcome.errors);
        EXPECT_FALSE(QFileInfo::exists(locks)) << "the lock folder was made below " << shared.toStdString();
        removeLockFolder(locks);
    }
}

// Another user swaps, again and again, two entries of his at the lock folder's name in a
// sticky folder (as /tmp): a link to a folder of the user's and a folder of his own. Every
// start of a program is refused as his: none takes the user's folder his link led to (where
// an address of his could be read), nor his own.
TEST(LocalServerLockFolderChain, AnEntrySwappedByAnotherUserIsNeverTakenForTheUsers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const OpenFolder folder;
    const QString shared = folder.filePath(QStringLiteral("shared"));
    const QString hers = folder.filePath(QStringLiteral("hers"));
    makeFolder(shared, 0, 01777);
    makeFolder(hers, ::geteuid(), 0700);
    const QString locks = shared + QStringLiteral("/locks");
    const QString his = shared + QStringLiteral("/his");
    makeFolder(his, nobody, 0755);
    ASSERT_EQ(::symlink(QFile::encodeName(hers).constData(), QFile::encodeName(locks).constData()), 0);
    ASSERT_EQ(::lchown(QFile::encodeName(locks).constData(), nobody, nobody), 0);

    // He swaps the two as fast as he can, and tells once he has.
    int swapped[2];
    ASSERT_EQ(::pipe2(swapped, O_CLOEXEC), 0);
    const QByteArray from = QFile::encodeName(locks);
    const QByteArray to = QFile::encodeName(his);
    const pid_t swapper = ::fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::syscall(SYS_setgid, nobody) != 0 || ::syscall(SYS_setuid, nobody) != 0)
            ::_exit(1);
        for (long turn = 0;; ++turn) {
            if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0)
                ::_exit(2);
            if (turn == 0)
                (void)!::write(swapped[1], "s", 1);
        }
    }
    ::close(swapped[1]);
    const auto endSwapper = qScopeGuard([&] {
        ::kill(swapper, SIGKILL);
        ::waitpid(swapper, nullptr, 0);
        ::close(swapped[0]);
    });
    pollfd started{swapped[0], POLLIN, 0};
    ASSERT_EQ(::poll(&started, 1, 30000), 1) << "the other user's swaps did not begin within 30 s";

    // Many starts: each meets the swaps at another instant.
    int taken = 0;
    QStringList otherwise;
    for (int start = 0; start < 20000; ++start) {
        LocalServerFolder server(locks);
        QString why;
        if (server.prepare(&why))
            ++taken;
        else if (!why.contains(QStringLiteral("pertence ao usuário nobody")))
            otherwise << why;
    }
    EXPECT_EQ(taken, 0) << " of 20000 starts took a folder the other user's swaps led to";
    EXPECT_EQ(otherwise, QStringList()) << "refused for another reason than his entry";
    EXPECT_FALSE(QFileInfo::exists(hers + QStringLiteral("/server"))) << "a start made its server folder in the folder his link led to";
}

// The lock folder's name taken in a sticky folder (as /tmp) by another user's file or fifo,
// which the sticky bit forbids this user to remove: she is told to ask him or the
// administrator, not to remove it herself.
TEST(LocalServerLockFolderChain, ANameTakenByAnotherUsersFileSaysWhoCanRemoveIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another user needs root";
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "a fifo" : "a file");
        const OpenFolder folder;
        const orv::test::TemporaryFolder databaseFolder;
        const orv::test::TestDatabase database(databaseFolder);
        const QString shared = folder.filePath(QStringLiteral("shared"));
        makeFolder(shared, 0, 01777);
        const QString locks = shared + QStringLiteral("/locks");
        const QByteArray name = QFile::encodeName(locks);
        ASSERT_EQ(fifo ? ::mkfifo(name.constData(), 0644) : ::close(::open(name.constData(), O_WRONLY | O_CREAT, 0644)), 0);
        ASSERT_EQ(::lchown(name.constData(), nobody, nobody), 0);
        const Outcome refused = runPeer(locks, {}, database.path());
        EXPECT_EQ(refused.exitCode, 1) << refused.errors.toStdString();
        EXPECT_EQ(refused.errors.count(QStringLiteral("%1 é um arquivo do usuário nobody").arg(locks)), 1) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(QLatin1String("administrador"))) << refused.errors.toStdString();
        EXPECT_FALSE(refused.errors.contains(QLatin1String("tire-o"))) << refused.errors.toStdString();
        EXPECT_TRUE(refused.errors.contains(QLatin1String("FIREBIRD_LOCK"))) << refused.errors.toStdString();
        expectPlainPortuguese(refused.errors);
    }
}
