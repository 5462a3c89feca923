/*
 * Plays the dialog where the user names the database server, and the one opened from it to create
 * a new database. Both are modal and the second runs on top of the first, so one helper queues the
 * whole exchange and then shows the server dialog. The tests check which name is offered, which
 * one is answered after the creation succeeds, fails or is cancelled, and when creating is
 * possible at all. The connecting itself is not part of it: the dialog just hands back a name.
 */
#include "tests/CmLib/ui/session/SessionWindowsTest.h"

#include "CmLib/core/schema/OrvDBVersionCommon.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/session/ClsCreateDataBase.h"
#include "CmLib/ui/session/ClsLoginServer.h"
#include "tests/support/TestDatabase.h"

#include "platform/firebird/IBDatabase.h"

#include <QtCore/QFile>

namespace {

using orv::test::type;

class ServerDialogTest : public SessionWindowsTest
{
protected:
    void SetUp() override
    {
        SessionWindowsTest::SetUp();
        // This name is never connected to. It just has to differ from those the tests type or
        // create.
        program.setConfiguredName(QStringLiteral("srv:/dados/orv.gdb"));
        dialog.reset(TClsForm::Create<TClsLoginServer>(nullptr));
    }

    // The user opens the create dialog from the server dialog, which, back on top, then ends
    // with `result`.
    TModalResult createThenClose(std::function<void(TClsCreateDataBase &)> create, TModalResult result)
    {
        // The first step opens the create dialog and the second plays it. When that one closes,
        // the server dialog is on top again without having been opened anew, so no third step
        // would be played for it; the polling below takes over from there.
        steps.then<TClsLoginServer>([](TClsLoginServer &server) { QTest::mouseClick(server.btCreateDB, Qt::LeftButton); });
        steps.then<TClsCreateDataBase>(create);
        orv::test::whenTrue(dialog.get(), [this] {
                                // Both conditions are needed. The queue is already empty when the
                                // create step begins, and at that moment the create dialog is
                                // still the active one.
                                return steps.pending() == 0 && QApplication::activeModalWidget() == dialog.get();
                            },
                            [this, result] {
                                // Read while the dialog is still open, before the click: this is
                                // the name the create dialog left for the user to try.
                                typed = dialog->GetDatabaseName();
                                QTest::mouseClick(result == mrCancel ? dialog->btCancelar : dialog->btConectar,
                                                  Qt::LeftButton);
                            });
        // Blocks until the click queued above has closed the dialog, so `typed` is filled when the
        // helper returns.
        return dialog->ShowModal();
    }

    static void fill(TClsCreateDataBase &create, const QString &server, const QString &file)
    {
        // The focus is set before each text because the keys go to the focused box. An empty text
        // leaves its box as it was.
        create.edtServerName->setFocus();
        type(server);
        create.edtFile->setFocus();
        type(file);
    }

    std::unique_ptr<TClsLoginServer> dialog;
    QString typed;
};

TEST_F(ServerDialogTest, TheConfiguredNameIsOfferedAndTheTypedOneAnswered)
{
    steps.then<TClsLoginServer>([](TClsLoginServer &server) {
        EXPECT_EQ(server.lblServerName->Caption(), "srv:/dados/orv.gdb");
        EXPECT_EQ(server.edtServidor->Text(), "srv:/dados/orv.gdb");
        EXPECT_EQ(orv::ui::hintOf(server.edtServidor), "<nome servidor>:<caminho do bando de dados>");
        EXPECT_TRUE(server.btCreateDB->isVisible());
        EXPECT_TRUE(server.edtServidor->hasFocus());
        orv::test::saveScreenshot(&server, QStringLiteral("server"));
        // The configured name is offered as a start, so it has to be removed before another is
        // typed.
        server.edtServidor->SetText(QString());
        type(QStringLiteral("outro:/dados/orv.gdb"));
        QTest::mouseClick(server.btConectar, Qt::LeftButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(dialog->GetDatabaseName(), "outro:/dados/orv.gdb");

    // Each showing reloads the configured name; Cancel is modal result 2.
    steps.then<TClsLoginServer>([](TClsLoginServer &server) {
        // The name typed in the first showing is gone: it was that showing's answer and did not
        // change the configured name.
        EXPECT_EQ(server.edtServidor->Text(), "srv:/dados/orv.gdb");
        QTest::mouseClick(server.btCancelar, Qt::LeftButton);
    });
    EXPECT_EQ(dialog->ShowModal(), TModalResult(2));
}

TEST_F(ServerDialogTest, WithoutASchemaVersionClassNoDatabaseCanBeCreated)
{
    // The dialog was already built in `SetUp`, with a version class set, so the button is decided
    // when the dialog is shown and not when it is created.
    TOrvDBVersionCommonSingleton::Reset();
    steps.then<TClsLoginServer>([](TClsLoginServer &server) {
        EXPECT_FALSE(server.btCreateDB->isVisible());
        server.SetModalResult(mrCancel);
    });
    dialog->ShowModal();
    // The expectation stands inside the step; the empty queue proves that it was reached.
    EXPECT_EQ(steps.pending(), 0);
}

TEST_F(ServerDialogTest, ClosingTheCreateDialogLeavesTheNameAndAnEmptyFileIsRefused)
{
    const TModalResult result = createThenClose(
        [this](TClsCreateDataBase &create) {
            EXPECT_TRUE(create.edtServerName->hasFocus());
            // A server without a file is not enough: OK shows the message and leaves the dialog
            // open, and Cancel then closes it without passing on the server that was typed.
            fill(create, QStringLiteral("srv"), QString());
            QTest::mouseClick(create.btnOK, Qt::LeftButton);
            EXPECT_TRUE(create.isVisible());
            EXPECT_EQ(messageTexts(), QStringList{"Digite o nome do arquivo (*.gdb)"});
            QTest::mouseClick(create.btnCancel, Qt::LeftButton);
        },
        mrCancel);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(typed, "srv:/dados/orv.gdb");
}

TEST_F(ServerDialogTest, ANewDatabaseWithTheWholeSchemaIsTheNameToTry)
{
    // The shared series alone: the desktop program's own alters tables of the protocol
    // entry's database.
    TOrvDBVersionCommonSingleton::Reset();
    // The class set here builds the new database, so it has to be in place before the create
    // dialog's OK.
    TOrvDBVersionCommonSingleton::SetVersionClass<TOrvDBVersionCommon>();
    const QString path = program.filePath(QStringLiteral("novo.gdb"));
    const TModalResult result = createThenClose(
        [this, path](TClsCreateDataBase &create) {
            fill(create, orv::test::serverHost(), path);
            QTest::mouseClick(create.btnOK, Qt::LeftButton);
            // The creation runs within the click, so its message is already there on the next
            // line.
            EXPECT_EQ(messageTexts(), QStringList{"Banco de Dados criado com sucesso."});
        },
        mrOk);
    EXPECT_EQ(result, mrOk);
    // Without a server the database is a local file.
    EXPECT_EQ(typed, program.nameOf(path));
    EXPECT_EQ(dialog->GetDatabaseName(), program.nameOf(path));
    // A connection of its own shows that the file exists and can be opened by the very name the
    // dialog answered, with the shared script recorded at 1.10.
    orv::IBDatabase database;
    database.setDatabaseName(program.nameOf(path));
    database.setParams(orv::test::connectParams());
    database.open();
    EXPECT_EQ(orv::test::selectValue(database, "select NUMERO from VERSAO where SCRIPT = 'COMMON.SQL'").toString(), "1.10");
}

TEST_F(ServerDialogTest, AFailedCreationKeepsTheCreateDialogOpenAndTheNameFree)
{
    // The desktop program's own series cannot run on a new database (above): the error
    // reaches the application's handling, the half-built file is gone.
    const QString path = program.filePath(QStringLiteral("novo.gdb"));
    const TModalResult result = createThenClose(
        [path](TClsCreateDataBase &create) {
            fill(create, orv::test::serverHost(), path);
            // Called directly and not through a click, so that the exception comes back to this
            // line. From a click it would go through the event loop to the application's handling.
            EXPECT_ANY_THROW(create.btnOKClick());
            EXPECT_FALSE(create.Created());
            EXPECT_TRUE(create.isVisible());
            QTest::mouseClick(create.btnCancel, Qt::LeftButton);
        },
        mrCancel);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(typed, "srv:/dados/orv.gdb");
    // Neither the success message nor another box was shown, and the next check finds no file, so
    // the same path is free for a new try.
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
