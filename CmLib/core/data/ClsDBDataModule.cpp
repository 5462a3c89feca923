#include "ClsDBDataModule.h"

#include "CmDataSet.h"
#include "CmIBSQL.h"
#include "CmSQLGlobals.h"
#include "CmTimer.h"
#include "DataAtual.h"
#include "DateTime.h"
#include "IOrvConfigBases.h"
#include "IOrvConfigItem.h"
#include "OrvConfigBasesSingleton.h"
#include "OrvIBDatabase.h"
#include "OrvIBTransaction.h"

#include <QtCore/QPointer>

#include <cstdio>

namespace {

QPointer<TClsDBDataModule> mainModule;

// The system's built-in default administrator.
const QStringList mainParams = {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=tulipwind")};
const QStringList standardTransactionParams = {QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                               QStringLiteral("nowait")};
constexpr int keepsOwnConnection = 32;

} // namespace

TClsDBDataModule::TClsDBDataModule(QObject *owner, bool bind)
    : TClsDataModule(owner, bind)
{
    if (!mainModule)
        mainModule = this;
}

TClsDBDataModule::~TClsDBDataModule()
{
    if (CmSQLGlobals && TCmSQLGlobals::Current() == CmSQLGlobals)
        TCmSQLGlobals::SetCurrent(nullptr);
    // The connection goes first, ending its transactions by their default action.
    delete dbMain;
}

TClsDBDataModule *TClsDBDataModule::Current()
{
    return mainModule;
}

TOrvIBTransaction *TClsDBDataModule::newStandardTransaction(const QString &name)
{
    auto *transaction = new TOrvIBTransaction(this);
    transaction->setObjectName(name);
    transaction->setDefaultDatabase(dbMain);
    transaction->setDefaultAction(orv::TransactionAction::RollbackRetaining);
    transaction->setAutoStopAction(orv::AutoStopAction::CommitRetaining);
    transaction->setParams(standardTransactionParams);
    return transaction;
}

TCmIBSQL *TClsDBDataModule::newStatement(const QString &name, TOrvIBTransaction *transaction)
{
    auto *statement = new TCmIBSQL(this);
    statement->setObjectName(name);
    statement->setDatabase(dbMain);
    statement->setTransaction(transaction);
    statement->setParamCheck(true);
    return statement;
}

void TClsDBDataModule::CreateObjects()
{
    dbMain = new TOrvIBDatabase(this);
    dbMain->setObjectName(QStringLiteral("dbMain"));
    dbMain->setParams(mainParams);
    dbMain->setLoginPrompt(false);
    dbMain->setIdleTimer(0);
    dbMain->setSqlDialect(3);
    trMain = newStandardTransaction(QStringLiteral("trMain"));
    dbMain->setDefaultTransaction(trMain);
    trKeepAlive = newStandardTransaction(QStringLiteral("trKeepAlive"));
    trIBSQLLOG = newStandardTransaction(QStringLiteral("trIBSQLLOG"));
    IBSQLLOG = newStatement(QStringLiteral("IBSQLLOG"), trIBSQLLOG);
    trPARAMETROS = newStandardTransaction(QStringLiteral("trPARAMETROS"));
    PARAMETROS = newStatement(QStringLiteral("PARAMETROS"), trPARAMETROS);
    trIBSQLPERMISSAO = newStandardTransaction(QStringLiteral("trIBSQLPERMISSAO"));
    IBSQLPERMISSAO = newStatement(QStringLiteral("IBSQLPERMISSAO"), trIBSQLPERMISSAO);

    CmSQLGlobals = new TCmSQLGlobals(this);
    CmSQLGlobals->setObjectName(QStringLiteral("CmSQLGlobals"));
    TDataAtual *date = CmSQLGlobals->DataAtual();
    date->SetDia(4);
    date->SetMes(12);
    date->SetAno(1899);
    date->SetData(orv::encodeDate(1899, 12, 4));
    date->SetMascara(QStringLiteral("dd/mm/yyyy"));
    CmSQLGlobals->IsSupervisor = false;
    CmSQLGlobals->UsuarioID = 0;
    CmSQLGlobals->ModuloID = 0;

    TimeKeepAlive = new TCmTimer(this);
    TimeKeepAlive->setObjectName(QStringLiteral("TimeKeepAlive"));
    TimeKeepAlive->setInterval(60000);
    connect(TimeKeepAlive, &QTimer::timeout, this, [this] {
        try {
            KeepAliveStep();
        } catch (const std::exception &error) {
            HandleException(TimeKeepAlive, error);
        }
    });
    TimeKeepAlive->start();
}

void TClsDBDataModule::BindDataSets()
{
    TClsDataModule::BindDataSets();
    TCmSQLGlobals::SetCurrent(CmSQLGlobals);
}

void TClsDBDataModule::BindComponents(QObject *owner, bool withGlobals)
{
    const auto components = owner->children();
    for (QObject *component : components) {
        if (component->property("Tag").toInt() & keepsOwnConnection)
            continue;
        if (auto *dataSet = qobject_cast<TCmDataSet *>(component)) {
            if (!dataSet->database())
                dataSet->setDatabase(dbMain);
            if (!dataSet->transaction())
                dataSet->setTransaction(trMain);
            if (withGlobals && !dataSet->SQLGlobals())
                dataSet->SetSQLGlobals(CmSQLGlobals);
        } else if (auto *statement = qobject_cast<TCmIBSQL *>(component)) {
            if (!statement->database())
                statement->setDatabase(dbMain);
            if (!statement->transaction())
                statement->setTransaction(trMain);
        } else if (auto *transaction = qobject_cast<TOrvIBTransaction *>(component)) {
            if (!transaction->defaultDatabase())
                transaction->setDefaultDatabase(dbMain);
        }
    }
}

std::unique_ptr<TOrvIBDatabase> TClsDBDataModule::OpenPrivateConnection()
{
    // No owner: the objects live on the calling thread, which frees them.
    auto database = std::make_unique<TOrvIBDatabase>();
    database->setSqlDialect(3);
    database->setLoginPrompt(false);
    database->setDatabaseName(dbMain->databaseName());
    database->setParams(dbMain->params());
    auto *transaction = new TOrvIBTransaction(database.get());
    transaction->setDefaultDatabase(database.get());
    transaction->setParams(trMain->params());
    database->setDefaultTransaction(transaction);
    database->open();
    transaction->startTransaction();
    return database;
}

void TClsDBDataModule::ClosePrivateConnection(std::unique_ptr<TOrvIBDatabase> database, bool commit)
{
    if (!database)
        return;
    std::unique_ptr<orv::IBTransaction> transaction(database->defaultTransaction());
    if (transaction && transaction->inTransaction()) {
        if (commit)
            transaction->commit();
        else
            transaction->rollback();
    }
    database->close();
    transaction.reset();
}

int TClsDBDataModule::KeepAliveSetting() const
{
    return TOrvConfigBasesSingleton::GetConfigBases()->GetMsgKeepAlive()->GetValue();
}

void TClsDBDataModule::KeepAliveStep()
{
    // A setting of 0 or less switches the keep-alive off until the program ends.
    if (KeepAliveSetting() <= 0) {
        TimeKeepAlive->stop();
        return;
    }
    if (!dbMain->connected())
        return;
    if (trKeepAlive->inTransaction())
        trKeepAlive->rollback();
    trKeepAlive->startTransaction();
    try {
        TCmIBSQL statement;
        statement.setDatabase(dbMain);
        statement.setTransaction(trKeepAlive);
        statement.ExecText(QStringLiteral("select current_time from RDB$DATABASE"));
    } catch (...) {
        trKeepAlive->commit();
        throw;
    }
    trKeepAlive->commit();
}

void TClsDBDataModule::HandleException(QObject *sender, const std::exception &error)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(sender ? sender->objectName() : QString()), error.what());
}
