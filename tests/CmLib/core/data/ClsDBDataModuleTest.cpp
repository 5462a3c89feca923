#include "DataFixture.h"

#include "ClsDBDataModule.h"
#include "CmDataSet.h"
#include "CmIBSQL.h"
#include "CmSQLGlobals.h"
#include "CmTimer.h"
#include "DataAtual.h"
#include "DateTime.h"
#include "IBError.h"
#include "OrvIBDatabase.h"
#include "OrvIBTransaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <thread>

namespace {

// The main module with the keep-alive setting and the error handler under the test's control.
class MainModule : public TClsDBDataModule
{
public:
    using TClsDBDataModule::TClsDBDataModule;

    int keepAlive = 1;
    QStringList errors;

protected:
    int KeepAliveSetting() const override { return keepAlive; }
    void HandleException(QObject *, const std::exception &error) override { errors << QString::fromUtf8(error.what()); }
};

// A data module as a layout would make it: two datasets and a statement without connection,
// one dataset with its own transaction, one that keeps its own connection (Tag 33).
class ClientModule : public TClsDataModule
{
    Q_OBJECT

public:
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

    orv::IBTransaction ownTransaction;
    TCmDataSet *plain = new TCmDataSet(this);
    TCmDataSet *own = new TCmDataSet(this);
    TCmDataSet *kept = new TCmDataSet(this);
    TCmIBSQL *statement = new TCmIBSQL(this);
    TOrvIBTransaction *transaction = new TOrvIBTransaction(this);
    int createdObjects = 0;

    void CreateObjects() override { ++createdObjects; }
};

class DBDataModule : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        module.reset(TClsDataModule::Create<MainModule>(nullptr));
        module->dbMain->setDatabaseName(testDatabase.databaseName());
    }

    std::unique_ptr<MainModule> module;
};

TEST_F(DBDataModule, ComponentsAndTheirSettings)
{
    EXPECT_EQ(TClsDBDataModule::Current(), module.get());
    EXPECT_EQ(module->dbMain->params(), QStringList({"user_name=SYSDBA", "password=tulipwind"}));
    EXPECT_EQ(module->dbMain->sqlDialect(), 3);
    EXPECT_FALSE(module->dbMain->connected());
    EXPECT_EQ(module->dbMain->defaultTransaction(), module->trMain);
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
    EXPECT_TRUE(module->TimeKeepAlive->isActive());
    // The initial working date is 04/12/1899, before the day count's zero: no caption suffix.
    EXPECT_EQ(module->CmSQLGlobals->DataAtual()->Data(), orv::encodeDate(1899, 12, 4));
    EXPECT_EQ(module->CmSQLGlobals->CaptionSuffix, QString());
    EXPECT_EQ(TCmSQLGlobals::Current(), module->CmSQLGlobals);
}

TEST_F(DBDataModule, LoadingBindsWhatHasNoConnection)
{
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
    std::unique_ptr<ClientModule> client(TClsDataModule::Create<ClientModule>(nullptr, true));
    EXPECT_EQ(client->kept->database(), module->dbMain);
    EXPECT_EQ(client->kept->SQLGlobals(), module->CmSQLGlobals);
    EXPECT_EQ(client->kept->transaction(), nullptr);
    EXPECT_EQ(module->CmSQLGlobals->DataSetCount(), 3);
}

TEST_F(DBDataModule, GetInstanceMakesOneInstancePerClass)
{
    ClientModule *first = TClsDataModule::GetInstance<ClientModule>();
    EXPECT_EQ(TClsDataModule::GetInstance<ClientModule>(), first);
    EXPECT_EQ(first->parent(), QCoreApplication::instance());
    delete first;  // its owner freed it: the next request makes a new one
    ClientModule *second = TClsDataModule::GetInstance<ClientModule>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->plain->database(), module->dbMain);
    delete second;
}

TEST_F(DBDataModule, PrivateConnectionOnAWorkerThread)
{
    module->dbMain->setParams(orv::test::connectParams());
    std::string failure;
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
            TClsDBDataModule::ClosePrivateConnection(std::move(connection), true);

            connection = module->OpenPrivateConnection();
            insert.setDatabase(connection.get());
            insert.setTransaction(connection->defaultTransaction());
            insert.setSql(QStringLiteral("insert into PEDIDO (ID) values (5)"));
            insert.execQuery();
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
    EXPECT_EQ(check.recordCount(), 1);
}

TEST_F(DBDataModule, AFailedPrivateConnectionPropagates)
{
    module->dbMain->setDatabaseName(folder.filePath(QStringLiteral("missing.fdb")));
    EXPECT_THROW(module->OpenPrivateConnection(), orv::IBError);
}

TEST_F(DBDataModule, KeepAliveRunsItsStatementAndCommits)
{
    module->KeepAliveStep();  // not connected: nothing to do
    EXPECT_FALSE(module->trKeepAlive->inTransaction());
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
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
    module->keepAlive = 5;
    QCoreApplication::processEvents();
    EXPECT_FALSE(module->TimeKeepAlive->isActive());
}

TEST_F(DBDataModule, KeepAliveFailuresReachTheHandlerAfterTheCommit)
{
    module->dbMain->setParams(orv::test::connectParams());
    module->dbMain->open();
    module->dbMain->setSqlDialect(1);  // dialect 1 knows no time type: the statement fails
    EXPECT_THROW(module->KeepAliveStep(), orv::IBError);
    EXPECT_FALSE(module->trKeepAlive->inTransaction());

    // From the timer the error goes to the application's handler and the timer keeps going.
    module->TimeKeepAlive->setInterval(1);
    for (int i = 0; i < 500 && module->errors.isEmpty(); ++i) {
        QThread::msleep(2);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(module->errors.isEmpty());
    EXPECT_TRUE(module->errors.first().contains(QStringLiteral("dialect"), Qt::CaseInsensitive)) << module->errors.first().toStdString();
    EXPECT_TRUE(module->TimeKeepAlive->isActive());
    EXPECT_FALSE(module->trKeepAlive->inTransaction());
}

} // namespace

#include "ClsDBDataModuleTest.moc"
