/*
 * Plays the login over a copy of the demo database and checks who may enter, with which modules,
 * and what is kept for the next start. `ExecuteLogin` either logs in the user named on the command
 * line or opens the dialog, and it blocks until that closes, so the steps are queued before the
 * call. The outcome is read from the globals, the registry, the message boxes and, for a new
 * password, the user table. Tests that call it twice check that the second dialog depends on what
 * the first one stored.
 */
#include "tests/CmLib/ui/session/SessionWindowsTest.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/session/ClsLogin.h"
#include "CmLib/ui/session/ClsLoginConfirmUser.h"
#include "CmLib/ui/session/ExecuteLogin.h"
#include "platform/registry/Registry.h"
#include "tests/support/TestDatabase.h"

#include <functional>

namespace {

using orv::test::press;
using orv::test::type;

// The login over a copy of the demo office: ADMIN without a password, the couriers with
// "1234", SUPERVISOR with "voda2024" (who also holds module 3).
class LoginTest : public SessionWindowsTest
{
protected:
    // `ExecuteLogin` is called here without the connection loop of the program's start, so the
    // fixture opens the database itself.
    void SetUp() override
    {
        SessionWindowsTest::SetUp();
        program.module()->dbMain->setDatabaseName(program.copyDemo());
        program.module()->dbMain->open();
    }

    // Runs on the main connection, the same one the login reads, so a row prepared by a test is
    // there when the dialog looks for it.
    void exec(const QString &sql) { orv::test::execute(*program.module()->dbMain, {sql}); }
    TCmSQLGlobals &globals() { return *program.module()->CmSQLGlobals; }

    static QString registryValue(const QString &name)
    {
        orv::Registry registry;
        // Read from the registry and not from the dialog, so the tests see what was really stored
        // for the next start.
        registry.openKeyReadOnly(QStringLiteral("\\Software\\OrvSolutions\\Servers"));
        return registry.readString(name);
    }

    // What has the focus in the window: the edit whose line holds it.
    static QWidget *focused() { return orv::ui::activeControlOf(QApplication::focusWidget()); }

    // The user types a name, Enter to the password, the password, and clicks "Login".
    static void logIn(TClsLogin &login, const QString &user, const QString &password)
    {
        // The name box is emptied because it may hold a remembered name. The password box is not:
        // it is empty in a new dialog, and after a refusal its text is selected, so typing
        // replaces it. An empty `password` types nothing.
        login.edtUser->setFocus();
        login.edtUser->SetText(QString());
        type(user);
        press(Qt::Key_Return);
        type(password);
        QTest::mouseClick(login.btnLogin, Qt::LeftButton);
    }
};

TEST_F(LoginTest, OnAFirstStartTheRightPasswordLogsInAndTheNameIsRemembered)
{
    steps.then<TClsLogin>([](TClsLogin &login) {
        EXPECT_TRUE(login.chbRemember->isChecked());
        EXPECT_EQ(login.edtUser->Text(), QString());
        EXPECT_EQ(focused(), login.edtUser);
        orv::test::saveScreenshot(&login, QStringLiteral("login"));
        // Typed in lower case on purpose: the name is found all the same, and both the globals and
        // the registry get it as CARLOS.
        logIn(login, QStringLiteral("carlos"), QStringLiteral("1234"));
    });
    EXPECT_TRUE(ExecuteLogin({}));
    EXPECT_EQ(globals().Usuario, "CARLOS");
    EXPECT_EQ(globals().UsuarioID, 3);
    EXPECT_EQ(globals().FirstName, "Carlos");
    EXPECT_EQ(globals().Modulo, "PROTOCOLO VODA");
    EXPECT_EQ(globals().ModuloID, 10);
    EXPECT_EQ(globals().UserModules, QStringList{"10"});
    EXPECT_EQ(registryValue("USER"), "CARLOS");
    // The box's state is stored as the text "True" or "False", in a value apart from the name.
    EXPECT_EQ(registryValue("REMEMBER"), "True");
    EXPECT_TRUE(messages->requests().isEmpty());
    // The dialog's work on the main transaction ends with it.
    EXPECT_FALSE(program.module()->trMain->active());
}

TEST_F(LoginTest, AnUncheckedBoxStoresTheNameButTheNextDialogShowsNone)
{
    steps.then<TClsLogin>([](TClsLogin &login) {
        // The box decides what the next dialog shows, not what is stored: USER is written either
        // way, and REMEMBER set to "False" keeps it off the screen.
        login.chbRemember->SetChecked(false);
        logIn(login, QStringLiteral("SUPERVISOR"), QStringLiteral("voda2024"));
    });
    ASSERT_TRUE(ExecuteLogin({}));
    EXPECT_TRUE(globals().IsSupervisor);
    // Module 3 stays out of the modules of a login through the dialog.
    EXPECT_EQ(globals().UserModules, QStringList{"10"});
    EXPECT_EQ(registryValue("USER"), "SUPERVISOR");
    EXPECT_EQ(registryValue("REMEMBER"), "False");

    steps.then<TClsLogin>([](TClsLogin &login) {
        // The state of the box is remembered as well, so it opens unchecked although a name lies
        // in the registry.
        EXPECT_FALSE(login.chbRemember->isChecked());
        EXPECT_EQ(login.edtUser->Text(), QString());
        press(Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteLogin({}));
}

TEST_F(LoginTest, ARememberedNameTakesTheFocusToThePassword)
{
    // The first login is there to store the name; the box is left checked, as it is by default.
    steps.then<TClsLogin>([](TClsLogin &login) { logIn(login, QStringLiteral("MARCOS"), QStringLiteral("1234")); });
    ASSERT_TRUE(ExecuteLogin({}));
    steps.then<TClsLogin>([](TClsLogin &login) {
        EXPECT_EQ(login.edtUser->Text(), "MARCOS");
        EXPECT_EQ(focused(), login.edtPass);
        // Nothing is typed in the name box. The login works with the remembered name and the focus
        // already in the password.
        type(QStringLiteral("1234"));
        QTest::mouseClick(login.btnLogin, Qt::LeftButton);
    });
    EXPECT_TRUE(ExecuteLogin({}));
    EXPECT_EQ(globals().UsuarioID, 5);
}

TEST_F(LoginTest, EnterInThePasswordLogsIn)
{
    // The wrong password and the right one are sent within one step, since the dialog stays open
    // after the first. The box's text can be checked right after the key press because the message
    // has been shown and answered by then.
    steps.then<TClsLogin>([this](TClsLogin &login) {
        login.edtUser->setFocus();
        type(QStringLiteral("CARLOS"));
        press(Qt::Key_Return);
        EXPECT_EQ(focused(), login.edtPass);
        type(QStringLiteral("4321"));
        press(Qt::Key_Return);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Login Incorreto.")});
        EXPECT_EQ(focused(), login.edtPass);
        // Emptied by hand, so this test is about the Enter key alone and does not depend on the
        // old text being selected.
        login.edtPass->SetText(QString());
        type(QStringLiteral("1234"));
        press(Qt::Key_Return);
    });
    EXPECT_TRUE(ExecuteLogin({}));
    EXPECT_EQ(globals().Usuario, "CARLOS");
}

// After "Login Incorreto." the wrong password stands selected in its box, so that the next
// one typed replaces it, whether the try was sent with Enter or with the button.
TEST_F(LoginTest, ThePasswordTypedAfterLoginIncorretoReplacesTheWrongOne)
{
    // One way of sending the try. The name goes into the failure's trace, so that a failing round
    // can be told from the other.
    struct Way
    {
        const char *name;
        std::function<void(TClsLogin &)> send;
    };
    const Way ways[] = {
        {"Enter", [](TClsLogin &) { press(Qt::Key_Return); }},
        {"the button", [](TClsLogin &login) { QTest::mouseClick(login.btnLogin, Qt::LeftButton); }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // `way` may be captured by reference: the step runs inside the `ExecuteLogin` below, while
        // the array still exists.
        steps.then<TClsLogin>([&way](TClsLogin &login) {
            login.edtUser->SetFocus();
            type(QStringLiteral("CARLOS"));
            press(Qt::Key_Return);
            type(QStringLiteral("4321"));
            way.send(login);
            EXPECT_EQ(focused(), login.edtPass);
            // Typed without emptying the box. If the wrong password were not selected, the box
            // would hold "43211234" and the second try would be refused too.
            type(QStringLiteral("1234"));
            way.send(login);
        });
        EXPECT_TRUE(ExecuteLogin({}));
        EXPECT_EQ(globals().UsuarioID, 3);
    }
    // One refusal in each of the two rounds; another would mean that the second password had not
    // replaced the first.
    EXPECT_EQ(messageTexts(), QStringList(2, QStringLiteral("Login Incorreto.")));
}

TEST_F(LoginTest, TheThirdWrongPasswordEndsTheLogin)
{
    steps.then<TClsLogin>([this](TClsLogin &login) {
        for (int attempt = 1; attempt <= 2; ++attempt) {
            logIn(login, QStringLiteral("CARLOS"), QStringLiteral("4321"));
            EXPECT_TRUE(login.isVisible()) << attempt;
            EXPECT_EQ(focused(), login.edtPass) << attempt;
            // The count starts at 1 and goes up with each refusal: 2 after the first wrong
            // password, 3 after the second. The dialog is then on its last try.
            EXPECT_EQ(login.TryCount(), attempt + 1);
        }
        // Kept out of the loop because the checks there, a visible dialog with the focus in the
        // password, no longer apply: this refusal ends the login.
        logIn(login, QStringLiteral("CARLOS"), QStringLiteral("4321"));
        EXPECT_EQ(messageTexts(), QStringList(3, QStringLiteral("Login Incorreto.")));
    });
    EXPECT_FALSE(ExecuteLogin({}));
    // No user was set on the way, so the id still has its initial 0.
    EXPECT_EQ(globals().UsuarioID, 0);
}

TEST_F(LoginTest, AUserWithoutAPasswordChoosesOneOfAtLeastThreeCharacters)
{
    steps.then<TClsLogin>([](TClsLogin &login) { logIn(login, QStringLiteral("ADMIN"), QString()); });
    // This dialog opens on top of the login, while that one is still being handled, so its step
    // comes second in the queue.
    steps.then<TClsLoginConfirmUser>([this](TClsLoginConfirmUser &confirm) {
        EXPECT_EQ(confirm.edtUsuario->Text(), "ADMIN");
        EXPECT_TRUE(confirm.edtUsuario->ReadOnly());
        orv::test::saveScreenshot(&confirm, QStringLiteral("login-first-password"));
        // Both boxes are emptied before each try, so that what an earlier try left there cannot
        // mix with the new text.
        const auto choose = [&confirm](const QString &password, const QString &again) {
            confirm.edtPassword->setFocus();
            confirm.edtPassword->SetText(QString());
            type(password);
            confirm.edtConfirm->setFocus();
            confirm.edtConfirm->SetText(QString());
            type(again);
            confirm.btnOKClick();
        };
        // "ab" twice matches but has two characters, so the length refuses it. "abc" with "abd" is
        // long enough but differs. The order of the two messages tells that each rule caught its
        // own case.
        choose(QStringLiteral("ab"), QStringLiteral("ab"));
        choose(QStringLiteral("abc"), QStringLiteral("abd"));
        EXPECT_TRUE(confirm.isVisible());
        EXPECT_EQ(messageTexts(), (QStringList{"A senha deve ter no mínimo 3 caracteres.",
                                               "A senha de confirmação está incorreta."}));
        // Accepted: it closes this dialog and completes the login waiting below it, so the new
        // password is not asked for again.
        choose(QStringLiteral("abc"), QStringLiteral("abc"));
    });
    ASSERT_TRUE(ExecuteLogin({}));
    EXPECT_EQ(globals().UsuarioID, 1);
    // MD5 of "abc" (RFC 1321's own example), in upper case.
    EXPECT_EQ(orv::test::selectValue(*program.module()->dbMain, "select SENHA from USUARIO where ID = 1").toString(),
              "900150983CD24FB0D6963F7D28E17F72");

    // The stored password now works like that of the other users, and the list of windows shows
    // that no second choice was asked for.
    steps.then<TClsLogin>([](TClsLogin &login) { logIn(login, QStringLiteral("ADMIN"), QStringLiteral("abc")); });
    EXPECT_TRUE(ExecuteLogin({}));
    EXPECT_EQ(steps.opened, (QStringList{"TClsLogin", "TClsLoginConfirmUser", "TClsLogin"}));
}

TEST_F(LoginTest, ADeactivatedUserIsRefusedEvenWithoutAPassword)
{
    // With an active user the missing password would open the dialog to choose one, as for ADMIN.
    // Here both conditions hold at once, and the deactivation has to win.
    exec("update USUARIO set DESATIVADO = 'T', SENHA = null where USUARIO = 'JOSIANE'");
    steps.then<TClsLogin>([](TClsLogin &login) {
        logIn(login, QStringLiteral("JOSIANE"), QString());
        // One refusal leaves the dialog open, so the step has to close it.
        press(Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteLogin({}));
    EXPECT_EQ(messageTexts(), QStringList{"Login Incorreto."});
    EXPECT_EQ(steps.opened, QStringList{"TClsLogin"});
}

TEST_F(LoginTest, TheCommandLinesUserLogsInWithoutAWindow)
{
    // The second argument carries the encoded user name. No password is given and no step is
    // queued, so a dialog would be cancelled and the call would answer false.
    EXPECT_TRUE(ExecuteLogin({QStringLiteral("Zaza"), OrvEncodeUserParam(QStringLiteral("SUPERVISOR"))}));
    EXPECT_TRUE(steps.opened.isEmpty());
    EXPECT_EQ(globals().Usuario, "SUPERVISOR");
    // Module 3 is in the list here, unlike after the same user's login through the dialog.
    EXPECT_EQ(globals().UserModules, (QStringList{"3", "10"}));
}

TEST_F(LoginTest, ACommandLineUserThatCannotLogInLeavesTheDialogEmpty)
{
    // The new user gets a row in USUARIO and nothing that gives it a module, which is what makes
    // the login from the command line fail.
    exec("insert into USUARIO (ID, USUARIO, SUPERVISORID, DESATIVADO) values (6, 'SEMMODULO', 1, 'F')");
    steps.then<TClsLogin>([](TClsLogin &login) {
        // The refused name is not offered in the dialog; the user starts with an empty box.
        EXPECT_EQ(login.edtUser->Text(), QString());
        press(Qt::Key_Escape);
    });
    EXPECT_FALSE(ExecuteLogin({QStringLiteral("Zaza"), OrvEncodeUserParam(QStringLiteral("SEMMODULO"))}));

    // The service-invoice issuer never logs in from its command line.
    OrvModuleID = 13;
    // CARLOS logs in without trouble in the tests above, so it is the module number, and not the
    // user, that brings up the dialog here.
    steps.then<TClsLogin>([](TClsLogin &) { press(Qt::Key_Escape); });
    EXPECT_FALSE(ExecuteLogin({QStringLiteral("Zaza"), OrvEncodeUserParam(QStringLiteral("CARLOS"))}));
    EXPECT_EQ(steps.opened, (QStringList{"TClsLogin", "TClsLogin"}));
}

} // namespace
