// When the local server cannot be had, a program says why in one Portuguese sentence that
// names the cause and what to do: a folder that cannot be written (read-only, another user's,
// a parent that cannot be made, a full disk), the server program missing, the server's own
// reason, a server that does not answer. Each case is a program of its own in a private lock
// folder, most in a mount namespace of their own, where a folder is made read-only or small.
#include "platform/firebird/LocalServerFolder.h"
#include "platform/firebird/LocalServerRefusal.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>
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
    const QString locks = folder.filePath(QStringLiteral("locks"));
    const orv::test::TestDatabase database{folder};
};

} // namespace

// A folder the program cannot write in: read-only (empty, or with the server's folder made by
// an earlier run), under a parent that cannot be made, a file where a folder should be, and a
// file system full to the last byte. Each is said once, naming the folder and what to do.
TEST_F(LocalServerRefusalTest, AFolderThatCannotBeWrittenIsNamedWithWhatToDo)
{
    const QString file = folder.filePath(QStringLiteral("arquivo"));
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
    const QString file = QStringLiteral("/srv/locks/server/root/firebird.log");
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
