// A group of datasets opened on one transaction and given their own back.
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/entry/CmControllerDataSets.h"
#include "tests/support/DemoDatabase.h"

#include <gtest/gtest.h>

namespace {

// Checks that a controller opens a group of datasets on a transaction lent to it and puts each one
// back on its own when the group closes. The fixture builds two datasets on the demo database's
// main connection and main transaction, plus a second transaction to lend. A test adds datasets to
// a local controller, opens the group, and compares the datasets' state with what they had before.
class ControllerDataSetsTest : public ::testing::Test
{
protected:
    std::unique_ptr<TCmDataSet> dataSet(const QString &name, const QString &select)
    {
        auto set = std::make_unique<TCmDataSet>();
        set->setObjectName(name);
        set->setDatabase(demo.module()->dbMain);
        set->setTransaction(demo.module()->trMain);
        set->setSelectSQL(select);
        return set;
    }

    // Declared before the datasets, because their initializers call demo.module(); destruction
    // runs in reverse, so the datasets go before the database.
    DemoDatabase demo;
    std::unique_ptr<TCmDataSet> clients = dataSet(QStringLiteral("cdsCliente"), QStringLiteral("select ID, NOME from CLIENTE"));
    std::unique_ptr<TCmDataSet> users = dataSet(QStringLiteral("cdsUsuario"), QStringLiteral("select ID, USUARIO from USUARIO"));
    TOrvIBTransaction own;
};

TEST_F(ControllerDataSetsTest, TheGroupOpensOnItsTransactionAndGivesEachItsOwnBack)
{
    // The fixture leaves this transaction without a database, so it is tied to the datasets'
    // connection before it is lent.
    own.setDefaultDatabase(demo.module()->dbMain);
    TCmControllerDataSets controller;
    controller.AddDataSets({clients.get(), users.get()});
    controller.Transaction = &own;
    controller.OpenDataSets();
    for (TCmDataSet *set : {clients.get(), users.get()}) {
        EXPECT_TRUE(set->active());
        EXPECT_EQ(set->transaction(), &own);
        EXPECT_FALSE(set->controlsDisabled());
    }
    controller.CloseDataSets();
    for (TCmDataSet *set : {clients.get(), users.get()}) {
        EXPECT_FALSE(set->active());
        EXPECT_EQ(set->transaction(), demo.module()->trMain);
    }
}

TEST_F(ControllerDataSetsTest, ADataSetAnotherWindowHoldsOpenStaysOpenOnItsOwnTransaction)
{
    own.setDefaultDatabase(demo.module()->dbMain);
    // Opened on trMain before the controller gets it, so closing the group must give back the
    // transaction and still leave the dataset open.
    clients->OpenShared();
    TCmControllerDataSets controller;
    controller.AddDataSets({clients.get()});
    controller.Transaction = &own;
    controller.OpenDataSets();
    EXPECT_EQ(clients->transaction(), &own);
    controller.CloseDataSets();
    EXPECT_TRUE(clients->active());
    EXPECT_EQ(clients->transaction(), demo.module()->trMain);
}

TEST_F(ControllerDataSetsTest, WithoutATransactionTheErrorIsLoggedAndTheRestStaysClosed)
{
    TCmControllerDataSets controller;
    controller.AddDataSets({clients.get(), users.get()});
    // No Transaction was set. The log entry below names cdsCliente, the first in the list, so the
    // failure comes at the first dataset.
    EXPECT_ANY_THROW(controller.OpenDataSets());
    EXPECT_FALSE(clients->active());
    EXPECT_FALSE(users->active());
    // Stops the test on an empty log, since last() needs at least one entry.
    ASSERT_FALSE(demo.module()->ExceptionLog.isEmpty());
    EXPECT_TRUE(demo.module()->ExceptionLog.last().Message.startsWith(
        QStringLiteral("Origem: TCmControllerDataSets.OpenDataSets DataSet: cdsCliente Erro: ")))
        << demo.module()->ExceptionLog.last().Message.toStdString();
    // The group's controls stay without updates, as the failed opening left them.
    EXPECT_TRUE(users->controlsDisabled());
}

} // namespace
