/*
 * Checks that a window takes its data access from the main data module and that an edit on it
 * shows a value read from a real database. The test fills a table through a connection of its own,
 * opens the module's database on the same name and only then creates the window. The window's
 * dataset must by then hold the module's connection, transaction and SQL globals, while the tagged
 * dataset must hold no connection. The value then travels from the dataset through the data source
 * to the edit.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainModule : public TClsDBDataModule
{
public:
    using TClsDBDataModule::TClsDBDataModule;

protected:
    int KeepAliveSetting() const override { return 0; }
};

// A window whose layout holds a dataset without connection, one that keeps its own (Tag 32),
// and an edit on the first.
class ClientWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    // Null until CreateLayout has run.
    TCmDataSet *clients = nullptr;
    TCmDataSet *own = nullptr;
    TCmDataSource *source = nullptr;
    TCmSpockEdit *name = nullptr;

protected:
    void CreateLayout() override
    {
        clients = AddComponent<TCmDataSet>(QStringLiteral("cdsClientes"));
        own = AddComponent<TCmDataSet>(QStringLiteral("cdsProprio"));
        own->setTag(32);
        source = AddComponent<TCmDataSource>(QStringLiteral("dsClientes"));
        name = Add<TCmSpockEdit>(this, QStringLiteral("edtNome"), QRect(8, 8, 200, 21));
    }
    void BindData() override
    {
        clients->setSelectSQL(QStringLiteral("SELECT NOME FROM CLIENTE"));
        source->setDataSet(clients);
        name->SetDataSource(source);
        name->SetDataField(QStringLiteral("NOME"));
    }
};

} // namespace

TEST(DataBindingTest, ALoadedWindowBindsItsDatasetsToTheMainConnection)
{
    orv::test::TemporaryFolder folder;
    orv::test::TestDatabase database(folder);
    {
        // This connection goes out of scope with the block, before the module opens the same
        // database.
        auto connection = database.connect();
        orv::test::execute(*connection, {QStringLiteral("CREATE TABLE CLIENTE (NOME VARCHAR(40))"),
                                         QStringLiteral("INSERT INTO CLIENTE VALUES ('Padaria Pão Dourado')")});
    }
    qputenv("ORV_PROGRAM_DIR", QFile::encodeName(folder.path()));
    std::unique_ptr<MainModule> module(TClsDataModule::Create<MainModule>(nullptr));
    module->dbMain->setDatabaseName(database.databaseName());
    module->dbMain->open();
    // Layout and binding have both run when Create returns, so the fields can be read at once.
    std::unique_ptr<ClientWindow> window(TClsForm::Create<ClientWindow>(nullptr));
    EXPECT_EQ(window->clients->database(), module->dbMain);
    EXPECT_EQ(window->clients->transaction(), module->trMain);
    EXPECT_EQ(window->clients->SQLGlobals(), module->CmSQLGlobals);
    EXPECT_EQ(window->own->database(), nullptr);
    window->clients->open();
    // Nothing refreshes the edit by hand: opening the dataset is enough to bring the record's
    // value to it.
    EXPECT_EQ(window->name->Text(), QStringLiteral("Padaria Pão Dourado"));
    // The window goes before the module, because its dataset refers to the module's connection and
    // transaction.
    window.reset();
    module.reset();
    qunsetenv("ORV_PROGRAM_DIR");
}
