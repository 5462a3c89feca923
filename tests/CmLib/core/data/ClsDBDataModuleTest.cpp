/*
 * Exercises the main database module, and the client modules that take their connection from it,
 * against the database the DataTest fixture provides. Each test gets a fresh MainModule, which is
 * then the current one, and client modules made afterwards bind to its dbMain, trMain and
 * CmSQLGlobals. Tests that talk to the server first give dbMain the test's connection parameters.
 * Error tests read back the INI files below a temporary program folder. The module must go before
 * that folder does, because its destruction still writes waiting records.
 */
#include "CmLib/core/framework/Abort.h"
#include "tests/CmLib/core/data/DataFixture.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/CmTimer.h"
#include "CmLib/core/data/DataAtual.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/ProgramLog.h"
#include "platform/firebird/IBError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QThread>

#include <thread>

namespace {

// The main module with the keep-alive setting under the test's control.
class MainModule : public TClsDBDataModule
{
public:
    using TClsDBDataModule::TClsDBDataModule;

    // Read through KeepAliveSetting(), so a test can change it between two steps. A value of 0
    // makes KeepAliveStep() stop the timer.
    int keepAlive = 1;

protected:
    int KeepAliveSetting() const override { return keepAlive; }
};

// A data module as a layout would make it: two datasets and a statement without connection,
// one dataset with its own transaction, one that keeps its own connection (Tag 33).
class ClientModule : public TClsDataModule
{
    Q_OBJECT

public:
    // The member initialisers have already made the datasets when this body runs. No database is
    // set on purpose, so that a test can tell what loading or binding filled in from what was
    // there before.
    ClientModule(QObject *owner, bool bind)
        : TClsDataModule(owner, bind)
    {
        plain->setObjectName(QStringLiteral("plain"));
        own->setObjectName(QStringLiteral("own"));
        own->setTransaction(&ownTransaction);
        kept->setObjectName(QStringLiteral("kept"));
        kept->setTag(33);
        ownTransaction.setObjectName(QStringLiteral("ownTransaction"));
    }

    // A plain member without a parent, unlike the objects below, which are children of the module.
    // Binding is expected to leave its database unset for that reason.
    orv::IBTransaction ownTransaction;
    TCmDataSet *plain = new TCmDataSet(this);
    TCmDataSet *own = new TCmDataSet(this);
    TCmDataSet *kept = new TCmDataSet(this);
    TCmIBSQL *statement = new TCmIBSQL(this);
    TOrvIBTransaction *transaction = new TOrvIBTransaction(this);
    int createdObjects = 0;

    // Counts the calls, so a test can check that creating a module runs this hook exactly once.
    void CreateObjects() override { ++createdObjects; }
};

// A module class without a Q_OBJECT of its own: to Qt it is a ClientModule.
class BranchModule : public ClientModule
{
public:
    using ClientModule::ClientModule;
};

// The error logs go under a program folder of the test's own.
// Runs the event loop (the module's timer) for at most a second, until done() holds.
void runEventsUntil(const std::function<bool()> &done)
{
    // 500 rounds of 2 ms make up the second. The condition is tested before each round, so nothing
    // is waited for if it already holds. The loop also ends when time runs out, so callers must
    // check the condition again afterwards.
    for (int i = 0; i < 500 && !done(); ++i) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
}

class DBDataModule : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // Set before the module is made, so that whatever the module logs lands in the test's own
        // folder.
        qputenv("ORV_PROGRAM_DIR", QFile::encodeName(programDir.path()));
        module.reset(TClsDataModule::Create<MainModule>(nullptr));
        module->dbMain->setDatabaseName(testDatabase.databaseName());
    }
    void TearDown() override
    {
        module.reset();  // it writes what is left while the folder is still the test's
        qunsetenv("ORV_PROGRAM_DIR");
    }

    QStringList logFiles(const QString &folder)
    {
        // A folder that does not exist gives an empty list, so "nothing was logged" can be checked
        // without the folder. The order by name is what lets a test take the last entry as the
        // newest file.
        return QDir(programDir.path() + "/Log/" + folder).entryList({"*.INI"}, QDir::Files, QDir::Name);
    }

    // Declared before the module, so that the folder outlives it: members are destroyed in reverse
    // order.
    orv::test::TemporaryFolder programDir;
    std::unique_ptr<MainModule> module;
};

TEST_F(DBDataModule, ComponentsAndTheirSettings)
{
    EXPECT_EQ(TClsDBDataModule::Current(), module.get());
    EXPECT_EQ(module->dbMain->params(), QStringList({"user_name=SYSDBA", "password=tulipwind"}));
    EXPECT_EQ(module->dbMain->sqlDialect(), 3);
    EXPECT_FALSE(module->dbMain->connected());
    EXPECT_EQ(module->dbMain->defaultTransaction(), module->trMain);
    // The five transactions must be set up alike; the object name in the message tells which one
    // differs.
    for (TOrvIBTransaction *transaction : {module->trMain, module->trKeepAlive, module->trIBSQLLOG, module->trPARAMETROS,
                                           module->trIBSQLPERMISSAO}) {
        EXPECT_EQ(transaction->defaultDatabase(), module->dbMain) << transaction->objectName().toStdString();
        EXPECT_EQ(transaction->defaultAction(), orv::TransactionAction::RollbackRetaining);
        EXPECT_EQ(transaction->autoStopAction(), orv::AutoStopAction::CommitRetaining);
        EXPECT_EQ(transaction->params(), QStringList({"read_committed", "rec_version", "nowait"}));
        EXPECT_FALSE(transaction->inTransaction());
    }
    EXPECT_EQ(module->PARAMETROS->transaction(), module->trPARAMETROS);
    EXPECT_EQ(module->IBSQLLOG->transaction(), module->trIBSQLLOG);
    EXPECT_EQ(module->IBSQLPERMISSAO->transaction(), module->trIBSQLPERMISSAO);
    EXPECT_TRUE(module->PARAMETROS->paramCheck());
    EXPECT_EQ(module->dbMain->objectName(), QStringLiteral("dbMain"));
    EXPECT_EQ(module->TimeKeepAlive->interval(), 60000);
    // The timer already runs although dbMain is not connected; until it is, a keep-alive step does
    // nothing.
    EXPECT_TRUE(module->TimeKeepAlive->isActive());
    // The initial working date is 04/12/1899, before the day count's zero: no caption suffix.
    EXPECT_EQ(module->CmSQLGlobals->DataAtual()->Data(), orv::encodeDate(1899, 12, 4));
    EXPECT_EQ(module->CmSQLGlobals->CaptionSuffix, QString());
    EXPECT_EQ(TCmSQLGlobals::Current(), module->CmSQLGlobals);
}

TEST_F(DBDataModule, LoadingBindsWhatHasNoConnection)
{
    // With false, loading fills only gaps: a dataset without a transaction gets trMain, one that
    // has its own keeps it and receives just the database, and the one tagged 33 is left alone
    // altogether.
    std::unique_ptr<ClientModule> client(TClsDataModule::Create<ClientModule>(nullptr, false));
    EXPECT_EQ(client->createdObjects, 1);
    EXPECT_EQ(client->plain->database(), module->dbMain);
    EXPECT_EQ(client->plain->transaction(), module->trMain);
    EXPECT_EQ(client->plain->SQLGlobals(), module->CmSQLGlobals);
    EXPECT_EQ(client->own->database(), module->dbMain);
    EXPECT_EQ(client->own->transaction(), &client->ownTransaction);
    EXPECT_EQ(client->kept->database(), nullptr);
    EXPECT_EQ(client->kept->transaction(), nullptr);
    EXPECT_EQ(client->statement->database(), module->dbMain);
    EXPECT_EQ(client->statement->transaction(), module->trMain);
    EXPECT_EQ(client->transaction->defaultDatabase(), module->dbMain);
    EXPECT_EQ(client->ownTransaction.defaultDatabase(), nullptr);  // not owned by the module
}

TEST_F(DBDataModule, BindDataSetsOverwritesAndIgnoresTheTag)
{
    // With true, the tag no longer protects the third dataset, which the test above found unbound.
    std::unique_ptr<ClientModule> client(TClsDataModule::Create<ClientModule>(nullptr, true));
    EXPECT_EQ(client->kept->database(), module->dbMain);
    EXPECT_EQ(client->kept->SQLGlobals(), module->CmSQLGlobals);
    // Given a database and no transaction, a dataset takes the database's default one.
    EXPECT_EQ(client->kept->transaction(), module->trMain);
    // The client's three datasets: plain, own and kept. Its TCmIBSQL statement does not count as
    // one.
    EXPECT_EQ(module->CmSQLGlobals->DataSetCount(), 3);
}

TEST_F(DBDataModule, GetInstanceMakesOneInstancePerClass)
{
    ClientModule *first = TClsDataModule::GetInstance<ClientModule>();
    EXPECT_EQ(TClsDataModule::GetInstance<ClientModule>(), first);
    // The application object owns the shared instance, so an instance nobody deletes lives until
    // the application goes.
    EXPECT_EQ(first->parent(), QCoreApplication::instance());
    delete first;  // its owner freed it: the next request makes a new one
    ClientModule *second = TClsDataModule::GetInstance<ClientModule>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->plain->database(), module->dbMain);

    // The derived class gets an instance of its own, of its own type, both ways round.
    BranchModule *branch = TClsDataModule::GetInstance<BranchModule>();
    // Both classes share one Qt meta-object, so a search by Qt class alone would take one for the
    // other. The checks here need C++ type identity, with an instance of each class alive at the
    // same time.
    EXPECT_NE(static_cast<ClientModule *>(branch), second);
    // The detour through QObject makes this a real run-time check; a cast from BranchModule to
    // itself would succeed without looking at the object.
    EXPECT_NE(dynamic_cast<BranchModule *>(static_cast<QObject *>(branch)), nullptr);
    EXPECT_EQ(TClsDataModule::GetInstance<ClientModule>(), second);
    // Both belong to the application and would otherwise outlive this test, still bound to a main
    // module that TearDown destroys.
    delete second;
    delete branch;
}

TEST_F(DBDataModule, PrivateConnectionOnAWorkerThread)
{
    // Only the parameters are set; dbMain itself is not opened before the worker asks for its
    // private connection.
    module->dbMain->setParams(orv::test::connectParams());
    std::string failure;
    // An exception that leaves a thread's function ends the whole process, so the worker turns it
    // into text. The main thread reads that text only after join(), when the worker can no longer
    // write it.
    std::thread worker([&] {
        try {
            std::unique_ptr<TOrvIBDatabase> connection = module->OpenPrivateConnection();
            EXPECT_TRUE(connection->connected());
            EXPECT_EQ(connection->defaultTransaction()->params(), module->trMain->params());
            orv::IBSQL insert;
            insert.setDatabase(connection.get());
            insert.setTransaction(connection->defaultTransaction());
            insert.setSql(QStringLiteral("insert into PEDIDO (ID) values (4)"));
            insert.execQuery();
            // True commits: row 4 must be there for other connections afterwards.
            TClsDBDataModule::ClosePrivateConnection(std::move(connection), true);

            // The pointer was moved away by the close, so it is filled again, and the statement
            // must be pointed at the new connection and its transaction before it runs.
            connection = module->OpenPrivateConnection();
            insert.setDatabase(connection.get());
            insert.setTransaction(connection->defaultTransaction());
            insert.setSql(QStringLiteral("insert into PEDIDO (ID) values (5)"));
            insert.execQuery();
            // False rolls back, so row 5 must not survive.
            TClsDBDataModule::ClosePrivateConnection(std::move(connection), false);

            connection = module->OpenPrivateConnection();
            connection->defaultTransaction()->commit();  // already ended: only disconnects
            TClsDBDataModule::ClosePrivateConnection(std::move(connection), false);
        } catch (const std::exception &error) {
            failure = error.what();
        }
    });
    worker.join();
    EXPECT_EQ(failure, "");
    TCmDataSet check;
    check.setDatabase(module->dbMain);
    check.setTransaction(module->trMain);
    check.setSelectSQL(QStringLiteral("select ID from PEDIDO where ID > 3"));
    check.open();
    // Of the IDs above 3, row 4 was committed and row 5 rolled back, which leaves one.
    EXPECT_EQ(check.recordCount(), 1);
}

TEST_F(DBDataModule, AFailedPrivateConnectionPropagates)
{
    module->dbMain->setDatabaseName(folder.filePath(QStringLiteral("missing.fdb")));
    // The error must come out of the call itself, so that a worker can handle it where it asked
    // for the connection.
    EXPECT_THROW(module->OpenPrivateConnection(), orv::IBError);
}

TEST_F(DBDataModule, KeepAliveRunsItsStatementAndCommits)
{
    module->KeepAliveStep();  // not connected: nothing to do
    EXPECT_FALSE(module->trKeepAlive->inTransaction());
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    // Started by hand so that the step meets a transaction that is already open. It must cope with
    // that and still leave none open behind it.
    module->trKeepAlive->startTransaction();
    module->KeepAliveStep();
    EXPECT_FALSE(module->trKeepAlive->inTransaction());
    EXPECT_TRUE(module->TimeKeepAlive->isActive());
}

TEST_F(DBDataModule, KeepAliveSwitchedOffStaysOff)
{
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    module->keepAlive = 0;
    module->KeepAliveStep();
    EXPECT_FALSE(module->TimeKeepAlive->isActive());
    EXPECT_FALSE(module->trKeepAlive->inTransaction());
    // Turning the setting back on has no effect, because the setting is read by the step and the
    // stopped timer no longer calls it.
    module->keepAlive = 5;
    QCoreApplication::processEvents();
    EXPECT_FALSE(module->TimeKeepAlive->isActive());
}

TEST_F(DBDataModule, KeepAliveFailuresReachTheHandlerAfterTheCommit)
{
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    module->dbMain->setSqlDialect(1);  // dialect 1 knows no time type: the statement fails
    // Called directly, the step passes the error on to its caller. The next check shows that the
    // transaction was ended all the same, so a failure does not leave it open.
    EXPECT_THROW(module->KeepAliveStep(), orv::IBError);
    EXPECT_FALSE(module->trKeepAlive->inTransaction());

    // From the timer the error goes to the application's handler and the timer keeps going.
    QStringList errors;
    module->OnError = [&](QObject *sender, const std::exception &error, const QList<TLogErrorDataBase> &) {
        EXPECT_EQ(sender, module->TimeKeepAlive);
        errors << QString::fromUtf8(error.what());
    };
    // One millisecond in place of the usual minute, so that the timer fires well within the second
    // that runEventsUntil() allows.
    module->TimeKeepAlive->setInterval(1);
    runEventsUntil([&] { return !errors.isEmpty(); });
    // An assertion that ends the test, since first() below needs at least one entry.
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().contains(QStringLiteral("dialect"), Qt::CaseInsensitive)) << errors.first().toStdString();
    EXPECT_TRUE(module->TimeKeepAlive->isActive());
    EXPECT_FALSE(module->trKeepAlive->inTransaction());
    EXPECT_FALSE(module->DatabaseLog.isEmpty());
}

TEST_F(DBDataModule, KeepAliveFailuresSurviveAnUnwritableLog)
{
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    module->dbMain->setSqlDialect(1);
    QFile blocker(programDir.path() + "/Log");  // a file where the log folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    module->TimeKeepAlive->setInterval(1);
    // No OnError handler is set here, so the log list itself is the sign that the failure was
    // handled.
    runEventsUntil([&] { return !module->DatabaseLog.isEmpty(); });
    ASSERT_FALSE(module->DatabaseLog.isEmpty());
    EXPECT_FALSE(module->DatabaseLog.first().Written);  // kept for the next flush
    EXPECT_TRUE(module->TimeKeepAlive->isActive());
    // No further failure should be added once the obstacle is gone. With the path free again, the
    // waiting record can be written when TearDown destroys the module.
    module->TimeKeepAlive->stop();
    blocker.remove();
}

TEST_F(DBDataModule, DatabaseErrorsGoToTheDbaFolder)
{
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    int callbacks = 0;
    module->OnError = [&](QObject *, const std::exception &, const QList<TLogErrorDataBase> &log) {
        ++callbacks;
        // The handler gets the log with the new record already in it.
        EXPECT_EQ(log.size(), module->DatabaseLog.size());
    };
    module->FormCaptions = [] { return QStringList{"Principal", "Clientes"}; };
    for (int i = 0; i < 3; ++i) {
        try {
            TCmIBSQL statement;
            statement.setDatabase(module->dbMain);
            statement.setTransaction(module->trMain);
            module->trMain->startTransaction();
            // The number in the table name ties each error to its record: the third pass asks for
            // TABELA_2.
            statement.ExecText(QStringLiteral("select * from TABELA_%1").arg(i));
        } catch (const std::exception &e) {
            // The failed statement's transaction is ended before the error is handed on, so the
            // next pass can start a new one.
            module->trMain->rollback();
            module->HandleException(nullptr, e);
        }
        if (i < 2)
            QThread::sleep(1);  // one file per second: the third error's file is its own
    }
    EXPECT_EQ(callbacks, 3);
    const QStringList files = logFiles("DBA");
    ASSERT_EQ(files.size(), 3);
    orv::IniFile last(programDir.path() + "/Log/DBA/" + files.last());
    // Records are numbered from 0 over the life of the module, so the third is ERROR(2) while
    // QUANTIDADE says 3. The first two are missing from this file because they were already
    // written to their own.
    EXPECT_EQ(last.sections(), (QStringList{"CABECALHO", "ERROR(2)"}));
    EXPECT_EQ(last.readString(u"CABECALHO", u"QUANTIDADE", ""), "3");
    EXPECT_EQ(last.keys(u"ERROR(2)"), (QStringList{"COMPUTERNAME", "SERVERNAME", "DATETIME", "MESSAGE", "SQLCODE", "FORMS"}));
    EXPECT_EQ(last.readString(u"ERROR(2)", u"SERVERNAME", ""), testDatabase.databaseName());
    EXPECT_EQ(last.readString(u"ERROR(2)", u"SQLCODE", ""), "-204");
    // Every caption is followed by a bar, the last one too.
    EXPECT_EQ(last.readString(u"ERROR(2)", u"FORMS", ""), "Principal|Clientes|");
    EXPECT_TRUE(last.readString(u"ERROR(2)", u"MESSAGE", "").contains("TABELA_2"));
    // The message has to be free of line breaks, since an INI value ends with its line.
    EXPECT_FALSE(last.readString(u"ERROR(2)", u"MESSAGE", "").contains('\n'));
    // The Written mark is what keeps a record out of later files, so after three successful
    // flushes no record may be without it.
    EXPECT_TRUE(std::all_of(module->DatabaseLog.cbegin(), module->DatabaseLog.cend(), [](auto &r) { return r.Written; }));
}

TEST_F(DBDataModule, TheSilentAbortIsPassedOver)
{
    int callbacks = 0;
    module->OnError = [&](QObject *, const std::exception &, const QList<TLogErrorDataBase> &) { ++callbacks; };
    // An Abort must leave no trace: no callback, no record in memory and no file.
    module->HandleException(nullptr, orv::Abort());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(module->ExceptionLog.isEmpty());
    EXPECT_TRUE(logFiles("EXCEPTION").isEmpty());
}

TEST_F(DBDataModule, ErrorsOfOneSecondKeepTheirOwnSections)
{
    int callbacks = 0;
    module->OnError = [&](QObject *, const std::exception &, const QList<TLogErrorDataBase> &) { ++callbacks; };
    const QDateTime start = QDateTime::currentDateTime();
    // Both ways of reporting must end in the same log: a plain text through LogError() and an
    // exception that does not come from the database.
    module->LogError("Primeiro erro");
    module->HandleException(nullptr, std::runtime_error("Segundo erro"));
    EXPECT_EQ(callbacks, 1);  // LogError does not call it
    const auto second = [](const QDateTime &t) { return t.toString("yyyyMMddHHmmss"); };
    // The file and section names depend on the second. If the first error fell at 10:00:07 and the
    // second at 10:00:08, they would not share a file, so the test is skipped rather than failed.
    if (second(start) != second(QDateTime::currentDateTime()))
        GTEST_SKIP() << "the clock passed a second between the two errors";
    const QStringList files = logFiles("EXCEPTION");
    ASSERT_EQ(files.size(), 1);
    orv::IniFile file(programDir.path() + "/Log/EXCEPTION/" + files.first());
    const QStringList sections = file.sections();
    ASSERT_EQ(sections.size(), 2);
    EXPECT_TRUE(sections[0].startsWith("OCORRENCIA EM "));
    // The first section has the bare time; the second error of that second gets " (2)" after it,
    // so it does not overwrite the first.
    EXPECT_EQ(sections[1], sections[0] + " (2)");
    EXPECT_EQ(file.readString(sections[0], u"MESSAGE", ""), "Primeiro erro");
    EXPECT_EQ(file.readString(sections[1], u"MESSAGE", ""), "Segundo erro");
    // Unlike a database record, this one has no SERVERNAME, SQLCODE or DATETIME key; the time is
    // in the section name.
    EXPECT_EQ(file.keys(sections[1]), (QStringList{"COMPUTERNAME", "MESSAGE", "FORMS"}));
    EXPECT_EQ(file.readString(sections[1], u"COMPUTERNAME", ""), TClsDBDataModule::ComputerName());
}

// The main module's error log is the program's log while the module lives: what an outside
// tool said behind a message in the user's words is written there.
TEST_F(DBDataModule, TheMainModulesErrorLogIsTheProgramsLog)
{
    ASSERT_EQ(TClsDBDataModule::Current(), module.get());
    orv::writeProgramLog(QStringLiteral("Impressão não aceita: lp: Error - No default destination."));
    const QStringList files = logFiles("EXCEPTION");
    ASSERT_EQ(files.size(), 1);
    orv::IniFile file(programDir.path() + "/Log/EXCEPTION/" + files.first());
    ASSERT_EQ(file.sections().size(), 1);
    EXPECT_EQ(file.readString(file.sections()[0], u"MESSAGE", ""),
              "Impressão não aceita: lp: Error - No default destination.");
    // From here no module is current. The capture starts only after the reset, so that it holds
    // nothing the module might print while it is destroyed.
    module.reset();
    testing::internal::CaptureStderr();
    orv::writeProgramLog(QStringLiteral("depois"));   // no module: the error output
    // Only the end is compared, because the text in front of the message is not fixed by this
    // test.
    EXPECT_TRUE(QString::fromStdString(testing::internal::GetCapturedStderr()).endsWith(u": depois\n"));
    EXPECT_EQ(logFiles("EXCEPTION").size(), 1);
}

TEST_F(DBDataModule, UnwrittenRecordsWaitForTheNextFlush)
{
    // A file where the log folder should be: nothing can be written.
    QFile blocker(programDir.path() + "/Log");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failure to write is reported to the caller, but the record must already be in the list
    // and stay there unwritten.
    EXPECT_THROW(module->LogError("Sem pasta"), std::exception);
    ASSERT_EQ(module->ExceptionLog.size(), 1);
    EXPECT_FALSE(module->ExceptionLog.first().Written);
    // Must come before the reset, or the module's last attempt to write would meet the same
    // obstacle.
    blocker.remove();
    module.reset();  // the module writes what is left when it goes
    EXPECT_EQ(logFiles("EXCEPTION").size(), 1);
}

TEST_F(DBDataModule, AFailedExceptionLogDoesNotKeepTheDatabaseLogFromItsFile)
{
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    // Files where both log folders should be: nothing can be written yet.
    ASSERT_TRUE(QDir().mkpath(programDir.path() + "/Log"));
    QFile exceptionBlocker(programDir.path() + "/Log/EXCEPTION");
    QFile databaseBlocker(programDir.path() + "/Log/DBA");
    for (QFile *blocker : {&exceptionBlocker, &databaseBlocker}) {
        ASSERT_TRUE(blocker->open(QIODevice::WriteOnly));
        blocker->close();
    }
    // Leaves an exception record waiting, so that each later flush has a failing log to deal with
    // besides the database log.
    EXPECT_THROW(module->LogError("Sem pasta"), std::exception);
    try {
        TCmIBSQL statement;
        statement.setDatabase(module->dbMain);
        statement.setTransaction(module->trMain);
        module->trMain->startTransaction();
        statement.ExecText(QStringLiteral("select * from TABELA_INEXISTENTE"));
    } catch (const std::exception &e) {
        module->trMain->rollback();
        // The handler throws because its files cannot be written; the database record must be kept
        // in spite of that, as the next checks show.
        EXPECT_THROW(module->HandleException(nullptr, e), std::exception);
    }
    ASSERT_EQ(module->DatabaseLog.size(), 1);
    ASSERT_FALSE(module->DatabaseLog.first().Written);

    databaseBlocker.remove();  // only the exception folder stays blocked
    // The last flush fails for the exception log and must still go on to the database log. The
    // file counted next can only come from this flush, as the DBA folder was blocked until just
    // before.
    module.reset();
    EXPECT_EQ(logFiles("DBA").size(), 1);
    exceptionBlocker.remove();
}

} // namespace

#include "ClsDBDataModuleTest.moc"
