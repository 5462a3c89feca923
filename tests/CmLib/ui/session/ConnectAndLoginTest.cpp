/*
 * Plays a user through the start of the program and checks where each failure is reported. The
 * windows are modal and block the call that opens them, so a test first queues its steps for the
 * dialogs and its answers for the message boxes, then makes the call, and looks at the outcome
 * once it returns. The connection tests run `ConnectAndLogin` with names that fail, connect or are
 * refused by the version check. The others raise errors or call the permission callback and check
 * which window or box comes up. The application module under test is built anew for each test on
 * top of the base fixture's program.
 */
#include "tests/CmLib/ui/session/SessionWindowsTest.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/session/OrvDBConnectModule.h"
#include "CmLib/core/session/OrvDBConnectModuleSingleton.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/session/ClsCmUserNotPermission.h"
#include "CmLib/ui/session/ClsErrorHandler.h"
#include "CmLib/ui/session/ClsLogin.h"
#include "CmLib/ui/session/ClsLoginServer.h"
#include "CmLib/ui/session/OrvAppDataModule.h"
#include "platform/rtl/Exception.h"
#include "tests/support/TestDatabase.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/OtherProgramsWrite.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>

namespace {

using orv::test::type;

// A name that fails at once: nothing listens on port 1.
QString unreachable(const QString &path)
{
    return QStringLiteral("127.0.0.1/1:") + path;
}

// Compared as a prefix: in the box, a blank line and the reason of the failure follow it.
const QString retryQuestion = QStringLiteral("Não foi possível conectar o banco de dados, deseja tentar novamente?");

// A program's start through the application module, as its main block runs it.
class ConnectAndLoginTest : public SessionWindowsTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so that the application module is created when `program` is
        // already set up.
        SessionWindowsTest::SetUp();
        app.reset(TClsDataModule::Create<TOrvAppDataModule>(nullptr));
    }

    void TearDown() override
    {
        // Reverse order of `SetUp`: the application module is destroyed while what the base
        // fixture set up is still there.
        app.reset();
        SessionWindowsTest::TearDown();
    }

    // The server dialog, where the user types a name and connects.
    void tryName(const QString &name)
    {
        // This just queues the step, which runs long after `tryName` has returned; that is why
        // `name` is captured by value. The box is emptied first because the dialog opens with a
        // name already in it, and the typed keys would be added to that one.
        steps.then<TClsLoginServer>([name](TClsLoginServer &server) {
            server.edtServidor->SetText(QString());
            type(name);
            QTest::mouseClick(server.btConectar, Qt::LeftButton);
        });
    }

    // Queues a Cancel for the next server dialog, which makes `ConnectAndLogin` answer false.
    void giveUp()
    {
        steps.then<TClsLoginServer>([](TClsLoginServer &server) { QTest::mouseClick(server.btCancelar, Qt::LeftButton); });
    }

    std::unique_ptr<TOrvAppDataModule> app;
};

TEST_F(ConnectAndLoginTest, TheFirstFailureGoesStraightToTheServerDialogThenTheLogin)
{
    // The failing name and the working one point to different places, so the checks on the offered
    // name and on the saved name cannot be mixed up.
    const QString configured = unreachable(program.filePath(QStringLiteral("orv.gdb")));
    program.setConfiguredName(configured);
    const QString name = program.copyDemo();
    // The two steps are consumed in the order they are queued: the server dialog of the failed
    // connection, then the login that follows the successful one. If another window came first,
    // its step would fail on the class.
    steps.then<TClsLoginServer>([configured, name](TClsLoginServer &server) {
        EXPECT_EQ(server.edtServidor->Text(), configured);
        server.edtServidor->SetText(QString());
        type(name);
        QTest::mouseClick(server.btConectar, Qt::LeftButton);
    });
    steps.then<TClsLogin>([](TClsLogin &login) {
        type(QStringLiteral("CARLOS"));
        login.edtPass->setFocus();
        type(QStringLiteral("1234"));
        QTest::mouseClick(login.btnLogin, Qt::LeftButton);
    });
    EXPECT_TRUE(app->ConnectAndLogin());
    EXPECT_EQ(steps.opened, (QStringList{"TClsLoginServer", "TClsLogin"}));
    // A first failure opens the dialog without asking whether to retry, and a good login says
    // nothing, so no box may have been requested.
    EXPECT_TRUE(messages->requests().isEmpty()) << messageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(program.module()->dbMain->connected());
    // The name that connected has replaced the configured one, so the next start would try it
    // first.
    EXPECT_EQ(program.savedName(), name);
    EXPECT_EQ(program.module()->CmSQLGlobals->Usuario, "CARLOS");
    // The server dialog lives only while the loop runs.
    EXPECT_TRUE(app->LoginServer.isNull());
}

// The server dialog of the first failure says at once why the name did not connect, in the
// user's words, with no message box before it.
TEST_F(ConnectAndLoginTest, TheFirstFailuresReasonIsInTheServerDialog)
{
    program.setConfiguredName(unreachable(program.filePath(QStringLiteral("orv.gdb"))));
    QStringList shown;
    // The labels are read inside the step because the dialog no longer exists after the loop.
    // Hidden labels are left out, so a reason that was set but not shown would not count.
    // Capturing `shown` by reference works because `ConnectAndLogin` returns after the step has
    // run.
    steps.then<TClsLoginServer>([&shown](TClsLoginServer &server) {
        for (const QLabel *label : server.findChildren<QLabel *>())
            if (label->isVisible())
                shown << label->text();
        QTest::mouseClick(server.btCancelar, Qt::LeftButton);
    });
    EXPECT_FALSE(app->ConnectAndLogin());
    // The reason outlives the dialog in the connection singleton, which lets the text on the
    // screen be compared with its source.
    const QString reason = TOrvDBConnectModuleSingleton::GetInstance()->LastError();
    ASSERT_FALSE(reason.isEmpty());
    // In the user's words: which server did not answer and what to check; none of the engine's.
    EXPECT_EQ(reason, QStringLiteral("O servidor de banco de dados 127.0.0.1, porta 1, não respondeu. Confira o nome do "
                                     "servidor e se o Firebird está em funcionamento nele, e tente novamente."));
    // `QStringList::contains` compares whole entries: one label must hold exactly the reason, with
    // nothing before or after it.
    EXPECT_TRUE(shown.contains(reason)) << shown.join(u'|').toStdString();
    EXPECT_TRUE(messages->requests().isEmpty()) << messageTexts().join(u'\n').toStdString();
}

// The path through the first call: `a.gdb` fails and opens the dialog at once; `b.gdb`, typed
// there, fails and brings the question; Yes opens the dialog again; Cancel ends with false. That
// makes two dialogs and one box. The second call fails too, asks again, and No ends it without a
// dialog.
TEST_F(ConnectAndLoginTest, LaterFailuresAskFirstAndNoEndsTheProgram)
{
    // Two different names, so that the second dialog shows which of them it took: the one just
    // typed, not the configured one.
    const QString configured = unreachable(program.filePath(QStringLiteral("a.gdb")));
    const QString second = unreachable(program.filePath(QStringLiteral("b.gdb")));
    program.setConfiguredName(configured);
    tryName(second);
    // Yes: the dialog again, now with the name just tried; then the user gives up.
    messages->queueAnswer(orv::IdYes);
    steps.then<TClsLoginServer>([second](TClsLoginServer &server) {
        EXPECT_EQ(server.edtServidor->Text(), second);
        QTest::mouseClick(server.btCancelar, Qt::LeftButton);
    });
    EXPECT_FALSE(app->ConnectAndLogin());
    // One box for two failures, since the first failure does not ask. The assertion stops the test
    // here because `first()` needs an entry.
    ASSERT_EQ(messages->requests().size(), 1);
    const orv::MessageRequest question = messages->requests().first();
    // The question leads; the database's own reason for the name just tried follows it.
    EXPECT_TRUE(question.text.startsWith(retryQuestion + QStringLiteral("\n\n"))) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("127.0.0.1"))) << question.text.toStdString();
    // With No as the default answer, pressing Enter without reading ends the program instead of
    // opening the dialog again.
    EXPECT_EQ(question.defaultAnswer(), orv::IdNo);

    // No, at the next failure of the process: no dialog at all.
    messages->queueAnswer(orv::IdNo);
    // Called again on the same application module: the first-failure shortcut is not renewed with
    // each call, so this failure asks at once.
    EXPECT_FALSE(app->ConnectAndLogin());
    const QStringList texts = messageTexts();
    ASSERT_EQ(texts.size(), 2);
    // The reason names the host and the port but not the path, so both questions read the same.
    EXPECT_EQ(texts[1], question.text);
    // Still the two dialogs of the first call; the second call added none.
    EXPECT_EQ(steps.opened, (QStringList{"TClsLoginServer", "TClsLoginServer"}));
    EXPECT_FALSE(program.module()->dbMain->connected());
}

TEST_F(ConnectAndLoginTest, TheChecksTextIsShownOnceTheLoopGaveUp)
{
    const QString name = program.copyDemo();
    {
        // A connection of its own changes the copy before the program sees it, and the block ends
        // its life before `ConnectAndLogin` opens the same database. The version row then says
        // 1.11 while the program expects 1.10.
        orv::IBDatabase database;
        database.setDatabaseName(name);
        database.setParams(orv::test::connectParams());
        database.open();
        orv::test::execute(database, {QStringLiteral("update VERSAO set NUMERO = '1.11' where ID = 1")});
    }
    program.setConfiguredName(name);
    // The name does connect, but the version check refuses it. That counts as a failure like the
    // others and leads to the server dialog, where this Cancel ends the loop.
    giveUp();
    EXPECT_FALSE(app->ConnectAndLogin());
    // The check's text is the one box: it comes after the user gave up, and no retry question
    // precedes it because this was the first failure.
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_TRUE(messages->requests().first().text.endsWith("Programa: COMMON.SQL-1.10\r\nBD: COMMON.SQL-1.11"));
    EXPECT_EQ(messages->requests().first().icon, orv::MessageIcon::Information);
    EXPECT_EQ(steps.opened, QStringList{"TClsLoginServer"});
}

TEST_F(ConnectAndLoginTest, ErrorsOfTheEventHandlersReachTheViewerOrAMessageBox)
{
    // The main database is opened directly, without `ConnectAndLogin`, since these errors belong
    // to a program that is already running.
    program.module()->dbMain->setDatabaseName(program.copyDemo());
    program.module()->dbMain->open();
    QString shown;
    steps.then<TClsErrorHandler>([&shown](TClsErrorHandler &viewer) {
        shown = viewer.memMensagem->toPlainText();
        QTest::mouseClick(viewer.bbtOk, Qt::LeftButton);
    });
    // Both errors are thrown from timer callbacks, so they leave an event handler and reach the
    // application's handling. Thrown in the test body, they would just fail the test. The database
    // error is meant for the viewer, the plain exception for a message box.
    QTimer::singleShot(0, [this] { orv::test::execute(*program.module()->dbMain, {QStringLiteral("select * from NAO_EXISTE")}); });
    QTimer::singleShot(0, [] { throw orv::Exception(QStringLiteral("Falha de teste")); });
    // The wait also runs the event loop the two timers need. It ends when both ways of reporting
    // have been used, in whichever order they came.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !messages->requests().isEmpty() && steps.pending() == 0; }));
    EXPECT_EQ(messageTexts(), QStringList{"Falha de teste"});
    EXPECT_EQ(steps.opened, QStringList{"TClsErrorHandler"});
    EXPECT_TRUE(shown.contains(QStringLiteral("NAO_EXISTE"))) << shown.toStdString();
    // The plain exception leaves no entry: two errors were raised, and the log holds the database
    // one alone.
    ASSERT_EQ(program.module()->DatabaseLog.size(), 1);
    EXPECT_EQ(program.module()->DatabaseLog.first().ServerName, program.module()->dbMain->databaseName());
}

// A row another program is writing (another station saving the company's data) is no fault of
// the database: the user is warned that the record is in use, in a box of its own, not under
// the database errors' title and red icon.
TEST_F(ConnectAndLoginTest, ARowAnotherProgramIsWritingIsAWarningThatItIsInUse)
{
    const QString name = program.copyDemo();
    orv::IBDatabase &database = *program.module()->dbMain;
    database.setDatabaseName(name);
    database.open();
    // Setting the column to itself takes the row for writing and leaves the data as it was. The
    // other program and this one run the same statement, so they meet on the same row.
    const QString write = QStringLiteral("update DADOS_EMPRESA set BINARIO_EXT = BINARIO_EXT where ID = 1");
    orv::test::OtherProgramsWrite other(name, write);
    // Without the other program's hold on the row there would be no conflict, and the rest of the
    // test would prove nothing.
    ASSERT_TRUE(other.held()) << other.failure().toStdString();
    QTimer::singleShot(0, [&database, write] {
        orv::IBTransaction transaction;
        transaction.setDefaultDatabase(&database);
        // `nowait` makes Firebird report the conflict at once instead of waiting for the other
        // transaction to end.
        transaction.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        transaction.startTransaction();
        orv::IBSQL update;
        update.setDatabase(&database);
        update.setTransaction(&transaction);
        update.setSql(write);
        // The conflict is raised here and leaves the callback as an exception, which the
        // application's handling then turns into what the user sees.
        update.execQuery();
    });
    // Either a box or a window ends the wait, so an error that went to the viewer by mistake is
    // reported right away by the checks below and not after the whole 30 seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !messages->requests().isEmpty() || !steps.opened.isEmpty(); }, 30000))
        << "nothing was shown within 30 s";
    // The other program must still be running when the warning is up: this proves that the warning
    // came from the conflict itself and not after the row was released.
    EXPECT_TRUE(other.running()) << "the write waited for the other program";
    // No step was queued, so a window that opened would be cancelled and its class would stand in
    // this list.
    EXPECT_EQ(steps.opened, QStringList());
    ASSERT_EQ(messages->requests().size(), 1);
    const orv::MessageRequest told = messages->requests().first();
    EXPECT_EQ(told.caption, QStringLiteral("Registro em uso"));
    EXPECT_EQ(told.icon, orv::MessageIcon::Warning);
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("Estes dados estão sendo alterados neste momento"))) << told.text.toStdString();
}

TEST_F(ConnectAndLoginTest, ThePermissionCallbackShowsTheRoutineAndTheSupervisor)
{
    QStringList shown;
    // The texts are collected in the order of the final comparison: caption, routine, supervisor.
    // The routine is there to be read, not edited, and OK is the one way out offered, hence the
    // disabled edit and the hidden Cancel.
    steps.then<TClsCmUserNotPermission>([&shown](TClsCmUserNotPermission &dialog) {
        shown << dialog.Caption() << dialog.edtRotina->Text() << dialog.edtSupervisor->Text();
        EXPECT_FALSE(dialog.edtRotina->isEnabled());
        EXPECT_FALSE(dialog.btnCancel->isVisible());
        QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    });
    // The callback is already in place after `SetUp`. It is called here as a refused routine would
    // call it, and returns when the dialog has closed.
    program.module()->OnUserNotPermission(QStringLiteral("Cadastro de Clientes"), QStringLiteral("SUPERVISOR"));
    EXPECT_EQ(shown, (QStringList{"Permissões de Usuários", "Cadastro de Clientes", "SUPERVISOR"}));
}

} // namespace
