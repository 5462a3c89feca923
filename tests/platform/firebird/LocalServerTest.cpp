// The server the programs of a lock folder share for the database files of this machine: one
// for all of them, started by the first, ended once none uses it, started anew after a kill,
// and a program killed at any instant leaves the others working.
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/LocalServer.h"
#include "platform/firebird/LocalServerFolder.h"
#include "platform/process/ProcessIdentity.h"
#include "tests/support/OtherProgramsWrite.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

using orv::LocalServer;
using orv::LocalServerFolder;

// A program of another lock folder: orv_firebird_peer with the folder in its environment.
struct Peer {
    int exitCode = -1;
    QString errors;
};

Peer runPeer(const QString &lockFolder, const QStringList &arguments)
{
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), lockFolder);
    peer.setProcessEnvironment(environment);
    peer.start(QStringLiteral(ORV_FIREBIRD_PEER), arguments);
    if (!peer.waitForFinished(90000)) {
        peer.kill();
        peer.waitForFinished(5000);
        return {-1, QStringLiteral("the program did not end within 90 s")};
    }
    return {peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1, QString::fromLocal8Bit(peer.readAllStandardError())};
}

qint64 filePid(const QString &file)
{
    QFile pid(file);
    return pid.open(QIODevice::ReadOnly) ? pid.readAll().trimmed().toLongLong() : 0;
}

bool processGone(qint64 pid)
{
    return !orv::ProcessIdentity::of(pid);
}

// Waits, at most the bound, for the condition; true when it came.
bool eventually(const std::function<bool()> &condition, int boundMs)
{
    for (const QDeadlineTimer deadline(boundMs);; QThread::msleep(50)) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
    }
}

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

    orv::test::TemporaryFolder folder;
    const QString locks = folder.filePath(QStringLiteral("locks"));
    const LocalServerFolder server{locks};
    const orv::test::TestDatabase database{folder};
    const QString file = database.path();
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
    EXPECT_TRUE(refused.contains(QStringLiteral("update conflicts"))) << refused.toStdString();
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

// A server that answers nobody (stopped): a program that needs it is told so in Portuguese,
// with what to do, once its attachment gives up.
TEST_F(LocalServerTest, AServerThatDoesNotAnswerIsToldWithWhatToDo)
{
    const qint64 serverPid = filePid(server.serverPidFile());
    ASSERT_GT(serverPid, 0);
    ASSERT_EQ(::kill(pid_t(serverPid), SIGSTOP), 0);
    const auto resume = qScopeGuard([serverPid] { ::kill(pid_t(serverPid), SIGCONT); });
    const Peer refused = runPeer(locks, {file, QStringLiteral("parado")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("O servidor local do banco de dados não responde"))) << refused.errors.toStdString();
    EXPECT_TRUE(refused.errors.contains(QStringLiteral("orv-local-server"))) << refused.errors.toStdString();
    EXPECT_FALSE(refused.errors.contains(QStringLiteral("connection rejected"))) << refused.errors.toStdString();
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
