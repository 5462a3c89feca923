/*
 * Exercises connections to a real Firebird database: who serves a local file, how several programs
 * and threads share it, what is reported on failure, and how databases are created, dropped and
 * backed up. The fixture supplies this program's own connection and transaction, and a separate
 * peer program plays the other party, answering through its exit code and error output. Tests
 * about lock folders are skipped when a server host is configured, since they concern the servers
 * started for local files. The peer writes into table PEER, so tests that let it write create that
 * table first.
 */
#include "tests/platform/firebird/FirebirdFixture.h"

#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBBackupService.h"
#include "platform/firebird/IBError.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace {

using Connection = FirebirdTest;

// No program of ours runs the engine itself: the project's root offers the client the remote
// provider alone, and a file is reached through the lock folder's server, a process of its own.
TEST_F(Connection, ALocalFileIsReachedThroughTheLockFoldersServer)
{
    // The text is matched with its line breaks, so a line that is commented out or names further
    // providers does not pass.
    QFile conf(orv::firebirdRootFolder() + QStringLiteral("/firebird.conf"));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(conf.readAll().contains("\nProviders = Remote\n"));
    EXPECT_FALSE(orv::firebirdLockFolder().isEmpty());
    transaction->startTransaction();
    // If no row comes back, value(0) gives an empty list and the size check stops the test before
    // the list is indexed.
    const QVariantList attachment = orv::test::selectRows(
        *database, QStringLiteral("select trim(MON$REMOTE_PROTOCOL), MON$REMOTE_PID, MON$SERVER_PID from MON$ATTACHMENTS "
                                  "where MON$ATTACHMENT_ID = current_connection")).value(0);
    ASSERT_EQ(attachment.size(), 3);
    EXPECT_EQ(attachment[0], QStringLiteral("TCPv4"));
    EXPECT_EQ(attachment[1].toLongLong(), QCoreApplication::applicationPid());
    // A server process of its own shows in the process number: an engine loaded into this program
    // would report the same number as the client.
    EXPECT_NE(attachment[2].toLongLong(), QCoreApplication::applicationPid());
}

TEST_F(Connection, TwoProgramsWorkOnOneDatabaseAtTheSameTime)
{
    exec({QStringLiteral("create table PEER (VAL varchar(20))")});
    transaction->startTransaction();
    statement(QStringLiteral("insert into PEER (VAL) values ('first')"))->execQuery();
    // The first row becomes visible to others, yet the transaction stays active, so the select
    // further down needs no new start.
    transaction->commitRetaining();

    // While this program holds its connection and transaction, a second one writes.
    QProcess peer;
    peer.start(QStringLiteral(ORV_FIREBIRD_PEER), {testDatabase.databaseName(), QStringLiteral("second")});
    ASSERT_TRUE(peer.waitForFinished(30000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();

    // The transaction is read-committed, so it sees the row the peer committed after this
    // transaction began.
    auto select = statement(QStringLiteral("select VAL from PEER order by VAL"));
    select->execQuery();
    QStringList values;
    for (; !select->eof(); select->next())
        values << select->value(0).toString();
    EXPECT_EQ(values, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(Connection, ProgramsWithAnotherLockFolderAreRefusedWhileTheFileIsInUse)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "a server keeps its own locks";
    exec({QStringLiteral("create table PEER (VAL varchar(20))")});

    // A second program of this user started with another lock folder has a server of its own,
    // which cannot open the file this program's server holds: it is told whose server has it,
    // and in which lock folder, in the user's words alone.
    orv::test::TemporaryFolder otherLocks;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), otherLocks.path());
    // Runs the peer to its end and hands back its exit code and error text. An ASSERT cannot be
    // used here, because it returns without a value and the lambda has one to return.
    const auto runPeer = [&](const QString &value) {
        QProcess peer;
        peer.setProcessEnvironment(environment);
        peer.start(QStringLiteral(ORV_FIREBIRD_PEER), {testDatabase.databaseName(), value});
        EXPECT_TRUE(peer.waitForFinished(30000));
        return std::make_pair(peer.exitCode(), QString::fromUtf8(peer.readAllStandardError()));
    };

    // The peer answers 1 when the database layer throws, with the message on its error output.
    const auto [refused, message] = runPeer(QStringLiteral("while held"));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(message.contains(QStringLiteral("está aberto por outro servidor deste usuário, o da pasta de bloqueio %1")
                                     .arg(orv::firebirdLockFolder())))
        << message.toStdString();
    // These would blame another user or show the engine's raw error, where the message must speak
    // of this same user's other server.
    for (const char *wrong : {"outro usuário", "I/O error", "engine instance"})
        EXPECT_FALSE(message.contains(QLatin1String(wrong))) << wrong << ": " << message.toStdString();

    // Once this program has let the file go, the other may work on it.
    database->close();
    // The same program with the same lock folder now succeeds, so the refusal came from the open
    // file and not from the peer's settings.
    const auto [accepted, error] = runPeer(QStringLiteral("after"));
    EXPECT_EQ(accepted, 0) << error.toStdString();

    // Only the write made without this program reached the file.
    database->open();
    transaction->startTransaction();
    auto select = statement(QStringLiteral("select VAL from PEER"));
    select->execQuery();
    QStringList values;
    for (; !select->eof(); select->next())
        values << select->value(0).toString();
    // The value "while held" must be missing: the refused run left nothing behind.
    EXPECT_EQ(values, QStringList({QStringLiteral("after")}));
}

// A program of another user, whose server cannot open the file this user's server holds, is
// told whose it is: not a program of his own to close.
TEST_F(Connection, AProgramOfAnotherUserIsToldWhoseServerHasTheFile)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "a server keeps its own locks";
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    exec({QStringLiteral("create table PEER (VAL varchar(20))")});
    // He may open the file; his lock folder is his own.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    // Any user may read and write the file, so a refusal cannot come from its permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(testDatabase.path()).constData(), 0666), 0);
    // QTemporaryDir makes a folder open to its owner alone. It is widened so the other user can
    // pass through it to the lock folder inside, which is then handed to him.
    QTemporaryDir his;
    ASSERT_EQ(::chmod(QFile::encodeName(his.path()).constData(), 0755), 0);
    const QString hisLocks = his.filePath(QStringLiteral("locks"));
    ASSERT_EQ(::mkdir(QFile::encodeName(hisLocks).constData(), 0700), 0);
    // User and group 65534 have to match the numbers given to setpriv below, or the peer could not
    // enter its own lock folder, whose mode is 0700.
    ASSERT_EQ(::chown(QFile::encodeName(hisLocks).constData(), 65534, 65534), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), hisLocks);
    QProcess peer;
    peer.setProcessEnvironment(environment);
    // setpriv changes user and group and then becomes the peer program, so the exit code and error
    // text are the peer's. Clearing the groups keeps root's extra groups from lending him access.
    peer.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                                          QStringLiteral(ORV_FIREBIRD_PEER), testDatabase.path(), QStringLiteral("dele")});
    ASSERT_TRUE(peer.waitForFinished(90000)) << "his program did not end within 90 s";
    const QString message = QString::fromUtf8(peer.readAllStandardError());
    // His server ends with his lock folder.
    QDir(hisLocks).removeRecursively();
    // The exit code alone only tells of a failure; the message checks that follow tell that it was
    // the expected one.
    EXPECT_EQ(peer.exitCode(), 1) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("está aberto pelo servidor do banco de dados do usuário root"))) << message.toStdString();
    for (const char *wrong : {"deste usuário", "I/O error", "engine instance"})
        EXPECT_FALSE(message.contains(QLatin1String(wrong))) << wrong << ": " << message.toStdString();
}

// Two threads work at once, with an attachment and a transaction for each: the worker inserts 50
// rows in one transaction while the main thread keeps counting.
TEST_F(Connection, AttachmentsOnSeveralThreads)
{
    exec({QStringLiteral("create table W (N integer)")});
    // Written by the worker and read after join, so it needs no lock.
    std::string failure;
    std::thread worker([&] {
        // An exception leaving a thread's function would end the whole program, so it is caught
        // here and carried out as text.
        try {
            auto own = testDatabase.connect();
            orv::IBTransaction work;
            work.setDefaultDatabase(own.get());
            work.startTransaction();
            orv::IBSQL insert;
            insert.setDatabase(own.get());
            insert.setTransaction(&work);
            insert.setSql(QStringLiteral("insert into W (N) values (:N)"));
            // The statement is set up once and run again with a new value, 0 to 49, for its first
            // parameter.
            for (int i = 0; i < 50; ++i) {
                insert.setParam(0, i);
                insert.execQuery();
            }
            work.commit();
        } catch (const std::exception &error) {
            failure = error.what();
        }
    });
    transaction->startTransaction();
    // The counts are not checked, since what they find depends on whether the worker has committed
    // yet. The loop is there to keep both attachments busy.
    for (int i = 0; i < 50; ++i)
        statement(QStringLiteral("select count(*) from W"))->execQuery();
    worker.join();
    EXPECT_EQ(failure, "");
    transaction->commit();
    // With the worker finished and committed, a fresh transaction must count all 50 rows.
    transaction->startTransaction();
    auto count = statement(QStringLiteral("select count(*) from W"));
    count->execQuery();
    EXPECT_EQ(count->value(0).toInt(), 50);
}

TEST_F(Connection, DatabaseInformation)
{
    // Held until the end of the test, as the two names expected next are one for each attachment,
    // both of the same user.
    auto second = testDatabase.connect();
    EXPECT_EQ(database->userNames(), QStringList({QStringLiteral("SYSDBA"), QStringLiteral("SYSDBA")}));
    EXPECT_GT(database->attachmentId(), 0);
    EXPECT_NE(database->attachmentId(), second->attachmentId());
    EXPECT_GT(database->currentMemory(), 0);
    EXPECT_GT(database->numBuffers(), 0);
    // Zero is allowed here, as pages already in the cache need no reading.
    EXPECT_GE(database->reads(), 0);
}

TEST_F(Connection, AnAttachmentSaysWhoIsAttached)
{
    // The monitoring table shows the program, process and computer of every attachment, the
    // embedded ones too.
    const QList<QVariantList> rows = orv::test::selectRows(
        *database, QStringLiteral("select MON$REMOTE_PROCESS, MON$REMOTE_PID, MON$REMOTE_HOST from MON$ATTACHMENTS "
                                  "where MON$ATTACHMENT_ID = current_connection"));
    ASSERT_EQ(rows.size(), 1);
    // On Linux this link leads to the running program's file, which gives the full path to compare
    // with.
    EXPECT_EQ(rows[0][0].toString().trimmed(), QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    EXPECT_EQ(rows[0][1].toLongLong(), QCoreApplication::applicationPid());
    EXPECT_EQ(rows[0][2].toString().trimmed(), QSysInfo::machineHostName());
}

TEST_F(Connection, WrongPasswordAndMissingFileAreReported)
{
    orv::IBDatabase wrong;
    wrong.setDatabaseName(testDatabase.databaseName());
    wrong.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=wrong")});
    if (!orv::test::serverHost().isEmpty()) {  // a local file is reached as its server's administrator
        EXPECT_THROW(wrong.open(), orv::IBError);
    }
    orv::IBDatabase missing;
    missing.setDatabaseName(testDatabase.databaseName() + QStringLiteral(".nope"));
    missing.setParams(orv::test::connectParams());
    // A try block is used instead of EXPECT_THROW because the error's code is examined too.
    try {
        missing.open();
        ADD_FAILURE() << "opened a missing file";
    } catch (const orv::IBError &error) {
        EXPECT_EQ(error.ibErrorCode(), 335544344);  // I/O error
    }
    // A failed open must leave the object unconnected.
    EXPECT_FALSE(missing.connected());
}

TEST_F(Connection, CreateAndDropADatabase)
{
    orv::IBDatabase created;
    const QString path = folder.filePath(QStringLiteral("new.fdb"));
    const QString host = orv::test::serverHost();
    // With a host the name takes the form host:path; without one it is the plain path.
    created.setDatabaseName(host.isEmpty() ? path : host + QLatin1Char(':') + path);
    // For creation the parameters are clauses of the create statement, unlike the name=value pairs
    // used to open a database.
    created.setParams({QStringLiteral("USER 'SYSDBA'"), QStringLiteral("PASSWORD 'tulipwind'"),
                       QStringLiteral("PAGE_SIZE 4096"), QStringLiteral("DEFAULT CHARACTER SET NONE")});
    created.createDatabase();
    EXPECT_TRUE(created.connected());
    // The file is looked for on this machine even when a host is set, so that server has to share
    // the test's folder.
    EXPECT_TRUE(QFileInfo::exists(path));
    created.dropDatabase();
    EXPECT_FALSE(created.connected());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(Connection, DefaultTransactionAndTransactionList)
{
    orv::IBTransaction other;
    other.setObjectName(QStringLiteral("DDLTrans"));
    other.setDefaultDatabase(database.get());
    database->setDefaultTransaction(transaction.get());
    EXPECT_EQ(database->defaultTransaction(), transaction.get());
    // The fixture's transaction joined the database first and holds position 0, so this one is
    // found at 1. An unknown name gives -1.
    EXPECT_EQ(database->findTransaction(QStringLiteral("DDLTrans")), 1);
    EXPECT_EQ(database->findTransaction(QStringLiteral("absent")), -1);
}

TEST_F(Connection, BackupServiceHandsOutItsVerboseLines)
{
    const QString host = orv::test::serverHost();
    orv::IBBackupService backup;
    if (!host.isEmpty()) {
        backup.setServerName(host);
        backup.setProtocol(orv::IBBackupService::Protocol::TCP);
    }
    // The plain path is given, since the host is set apart through setServerName.
    backup.setDatabaseName(testDatabase.path());
    backup.setBackupFile(folder.filePath(QStringLiteral("copy.gbk")));
    backup.setParams(orv::test::connectParams());
    backup.setVerbose(true);
    backup.attach();
    backup.serviceStart();
    QStringList lines;
    while (!backup.eof()) {
        const QString line = backup.nextLine();
        // The end may become known only by asking for a line, so eof is tested again and the
        // answer of that last call is not kept.
        if (!backup.eof())
            lines << line;
    }
    backup.detach();
    // The number of lines depends on the engine, so the test asks for a handful and for the
    // closing message instead of an exact text.
    EXPECT_GT(lines.size(), 5);
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("closing file")));
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("copy.gbk"))).size(), 0);
}

} // namespace
