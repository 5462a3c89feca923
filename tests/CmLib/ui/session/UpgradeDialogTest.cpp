/*
 * Drives the schema upgrade that a connect starts when the database is a version behind the
 * program, from the backup question through the upgrade window to what is stored afterwards. A
 * test queues its dialog steps first, in the order the windows will open, and then calls
 * connect(), which plays them before it returns. The result is read back by versionsOf() on a
 * fresh connection and compared with oldVersions or newVersions. Locals that the steps capture by
 * reference live in the test body, so they outlast the windows.
 */
#include "tests/CmLib/ui/session/SessionWindowsTest.h"

#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"
#include "CmLib/core/schema/CmScriptsSQL.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/schema/OrvDBVersionVoda.h"
#include "CmLib/core/schema/OrvSQLScriptVersion.h"
#include "CmLib/core/schema/OrvSQLScriptVersionList.h"
#include "CmLib/core/session/OrvDBConnectModule.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/grid/CmListView.h"
#include "CmLib/ui/session/ClsBackupAuth.h"
#include "CmLib/ui/session/ClsControlVersion.h"
#include "CmLib/ui/session/ClsControlVersionBackup.h"
#include "CmLib/ui/session/ClsLoginServer.h"
#include "CmLib/ui/session/OrvAppDataModule.h"
#include "tests/support/TestDatabase.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"

#include <QtCore/QDir>
#include <QtGui/QAction>

namespace {

using orv::test::whenTrue;

// The desktop program one version on: its series adds a column the demo office lacks.
class NextVersion : public TOrvDBVersionVoda
{
public:
    // The base constructor runs first, so 1.02 is added to the scripts it set up. The demo office
    // stands at 1.01, which leaves this one to be run.
    NextVersion(QObject *owner, bool bind) : TOrvDBVersionVoda(owner, bind)
    {
        TOrvSQLScriptVersion *next = Scripts()->Versions()->Add();
        next->setName(QStringLiteral("VODA.SQL"));
        next->setVersion(QStringLiteral("1.02"));
        // set TERM makes ^ end a statement until the fourth line puts the semicolon back. The
        // script itself writes the new number into VERSAO row 10; versionsOf() finds the number by
        // SCRIPT instead of ID, so both must mean the same row.
        next->setScript({"set TERM ^ ;", "ALTER TABLE USUARIO ADD RAMAL VARCHAR(10)^",
                         "UPDATE VERSAO SET NUMERO = '1.02' WHERE ID = 10^", "set TERM ; ^", "commit work;"});
    }
};

// A program of that version starting on a copy of the demo office, with the application
// module wiring the upgrade's dialogs.
class UpgradeDialogTest : public SessionWindowsTest
{
protected:
    void SetUp() override
    {
        // The base fixture releases the connect module first, so none from an earlier test is
        // still there when the version class is exchanged. The class is set before connect() runs,
        // because connecting is what compares the program's version with the database's.
        SessionWindowsTest::SetUp();
        TOrvDBVersionCommonSingleton::Reset();
        TOrvDBVersionCommonSingleton::SetVersionClass<NextVersion>();
        // The upgrade alters the schema, so a test works on a copy of its own.
        name = program.copyDemo();
        program.setConfiguredName(name);
        app.reset(TClsDataModule::Create<TOrvAppDataModule>(nullptr));
    }

    void TearDown() override
    {
        // The application module goes before the base fixture releases the connect module and puts
        // the old message presenter back, the reverse of the order in SetUp().
        app.reset();
        SessionWindowsTest::TearDown();
    }

    // Fills message on success as well as on failure, so the tests check its text in both cases.
    // The call returns only after the modal windows played by the queued steps are closed.
    bool connect() { return TOrvDBConnectModuleSingleton::GetInstance()->Connect(message); }

    // The desktop program's series version and whether the column of 1.02 is there.
    static QStringList versionsOf(const QString &database)
    {
        // A separate connection sees only what was committed, so an upgrade left in an open
        // transaction would still read as the old state here.
        orv::IBDatabase connection;
        connection.setDatabaseName(database);
        connection.setParams(orv::test::connectParams());
        connection.open();
        return {orv::test::selectValue(connection, "select NUMERO from VERSAO where SCRIPT = 'VODA.SQL'").toString(),
                orv::test::selectValue(connection, "select count(*) from RDB$RELATION_FIELDS "
                                                   "where RDB$RELATION_NAME = 'USUARIO' and RDB$FIELD_NAME = 'RAMAL'")
                    .toString()};
    }

    // The backup question, answered with its box as the user leaves it.
    void answerBackup(bool makeBackup)
    {
        // Only queues the step; the checks run when the dialog opens. They expect the box ticked
        // and enabled, which is how the question looks when the server is not a hosted one.
        steps.then<TClsBackupAuth>([makeBackup](TClsBackupAuth &question) {
            EXPECT_TRUE(question.chbMakeBackup->isChecked());
            EXPECT_TRUE(question.chbMakeBackup->isEnabled());
            if (!makeBackup) {
                TCmCheckBox *box = question.chbMakeBackup;
                // Clicks 8 pixels from the left edge at half height, on the box itself. The
                // default target is the widget's centre, which can lie to the right of a short
                // label and toggle nothing.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            }
            EXPECT_EQ(question.chbMakeBackup->isChecked(), makeBackup);
            QTest::mouseClick(question.btnOK, Qt::LeftButton);
        });
    }

    static void whenIdle(TClsControlVersion &upgrade, std::function<void()> action)
    {
        // The action is handed on, not run after a blocking wait, so a step must put whatever
        // depends on the finished backup inside it.
        whenTrue(&upgrade, [&upgrade] { return !upgrade.BackupRunning(); }, action);
    }

    // Pairs in the form versionsOf() returns: the number in VERSAO, then 0 or 1 for the column
    // RAMAL. Comparing both catches a number that was raised without its ALTER TABLE, and the
    // reverse.
    const QStringList oldVersions{"1.01", "0"};
    const QStringList newVersions{"1.02", "1"};
    std::unique_ptr<TOrvAppDataModule> app;
    QString name;
    QString message;
};

TEST_F(UpgradeDialogTest, TheBackupQuestionOffersNoBackupForAHostedServer)
{
    for (const bool hosted : {false, true}) {
        std::unique_ptr<TClsBackupAuth> question(TClsForm::Create<TClsBackupAuth>(nullptr));
        // The flag is set between creation and ShowModal(), and the step is queued before that
        // call too, because it does not return until the dialog is closed.
        question->IsHostedServer = hosted;
        steps.then<TClsBackupAuth>([hosted](TClsBackupAuth &dialog) {
            const QString text = dialog.Memo1->toPlainText();
            EXPECT_EQ(dialog.chbMakeBackup->isChecked(), !hosted);
            EXPECT_EQ(dialog.chbMakeBackup->isEnabled(), !hosted);
            if (hosted) {
                EXPECT_EQ(text, "Com o objetivo de obter o máximo proveito desta nova versão, será necessário atualizar "
                                "sua \"Base de\nDados\".\n\n");
            } else {
                // The longer text is checked by its shape, seven line breaks and its closing
                // words, while the short hosted text above is compared in full.
                EXPECT_EQ(text.count(u'\n'), 7);
                EXPECT_TRUE(text.endsWith("desautorizando o backup abaixo.")) << text.toStdString();
                orv::test::saveScreenshot(&dialog, QStringLiteral("backup-question"));
            }
            QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
        });
        question->ShowModal();
        // The step leaves the box as it found it, so the answer follows the initial state:
        // unticked for a hosted server gives true, ticked gives false.
        EXPECT_EQ(question->SkipBackup(), hosted);
    }
}

TEST_F(UpgradeDialogTest, AfterABackupThatRestoresTheSchemaIsBroughtUpToDate)
{
    answerBackup(true);
    QString progress;
    bool watching = false;
    steps.then<TClsControlVersion>([&progress, &watching](TClsControlVersion &upgrade) {
        // Nothing can be pressed while the backup runs; its window shows the service's lines.
        EXPECT_FALSE(upgrade.btnOK->isEnabled());
        // The condition doubles as the observer. Each time it is evaluated it looks for the backup
        // window among the children of the upgrade window, since that window does not exist from
        // the start and may be gone once the backup ends.
        whenTrue(
            &upgrade,
            [&upgrade, &progress, &watching] {
                // Every line the window shows, also those it shows just before it goes.
                if (auto *window = upgrade.findChild<TClsControlVersionBackup *>(); window && !watching) {
                    // The flag lets the signal be connected once only. Text already in the memo is
                    // copied first, because textChanged reports just the changes made after
                    // connecting.
                    watching = true;
                    progress = window->Memo->toPlainText();
                    // The memo is also the context object, so the connection ends with it, while
                    // progress keeps the last text for the checks after connect().
                    QObject::connect(window->Memo, &QPlainTextEdit::textChanged, window->Memo,
                                     [&progress, memo = window->Memo] { progress = memo->toPlainText(); });
                }
                return !upgrade.BackupRunning();
            },
            [&upgrade] {
                EXPECT_TRUE(upgrade.btnOK->isEnabled());
                EXPECT_FALSE(upgrade.pnlComputador->isVisible());
                orv::test::saveScreenshot(&upgrade, QStringLiteral("upgrade"));
                QTest::mouseClick(upgrade.btnOK, Qt::LeftButton);
            });
    });
    ASSERT_TRUE(connect()) << message.toStdString();
    EXPECT_EQ(message, "Banco de Dados foi atualizado com sucesso.");
    EXPECT_EQ(steps.opened, (QStringList{"TClsBackupAuth", "TClsControlVersion"}));
    EXPECT_TRUE(progress.contains(QStringLiteral("VERSAO"))) << progress.toStdString();
    // With the backup made and nobody else attached, the whole upgrade passes without a message
    // box.
    EXPECT_TRUE(messages->requests().isEmpty()) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(versionsOf(name), newVersions);

    const QStringList backups = QDir(program.folder()).entryList({QStringLiteral("orv.gdb-*.gbk")});
    ASSERT_EQ(backups.size(), 1);
    // Restored under another name, beside the upgraded database. That this copy still reads 1.01
    // without the column shows that the backup was taken before the script ran.
    const QString restored = orv::test::restoreWithGbak(program.filePath(backups.first()),
                                                        program.filePath(QStringLiteral("restored.gdb")));
    EXPECT_EQ(versionsOf(restored), oldVersions);
}

TEST_F(UpgradeDialogTest, AnotherProgramAttachedIsListedAndItsConnectionEnded)
{
    // This connection stays open through the whole upgrade and is the one user that the message
    // counts and the list shows. It belongs to the test process, hence the program name looked for
    // in the row.
    orv::IBDatabase other;
    other.setDatabaseName(name);
    other.setParams(orv::test::connectParams());
    other.open();

    answerBackup(false);
    steps.then<TClsControlVersion>([this](TClsControlVersion &upgrade) {
        EXPECT_TRUE(upgrade.btnOK->isEnabled());
        // The first press is refused and brings up the list of connections; the window stays open
        // for the rest of the step.
        QTest::mouseClick(upgrade.btnOK, Qt::LeftButton);
        EXPECT_EQ(messageTexts(), QStringList{"Processo não pode continuar pois existem usuários conectados a Base de "
                                              "Dados.\r\nExiste(m) 1 usuário(s) conectados."});
        EXPECT_TRUE(upgrade.pnlComputador->isVisible());
        // ASSERT leaves the step at once if the list is empty, before a missing row would be
        // dereferenced.
        ASSERT_EQ(upgrade.CmListView->topLevelItemCount(), 1);
        QTreeWidgetItem *row = upgrade.CmListView->topLevelItem(0);
        EXPECT_TRUE(row->text(2).contains(QStringLiteral("test_cmui_session"))) << row->text(2).toStdString();
        orv::test::saveScreenshot(&upgrade, QStringLiteral("upgrade-connections"));

        // Nothing selected: nothing ended.
        upgrade.CmListView->setCurrentItem(nullptr);
        upgrade.mniEncerrarConexao->trigger();
        EXPECT_EQ(messages->requests().last().caption, "Atenção!");
        EXPECT_EQ(upgrade.CmListView->topLevelItemCount(), 1);

        upgrade.CmListView->setCurrentItem(row);
        // The answer is queued before the action is triggered, because the question is asked and
        // answered within trigger().
        messages->queueAnswer(orv::IdYes);
        upgrade.mniEncerrarConexao->trigger();
        const orv::MessageRequest question = messages->requests().last();
        EXPECT_EQ(question.caption, "Confirmar");
        EXPECT_TRUE(question.text.endsWith("Deseja realmente encerrar a conexão sem consentimento deste usuário?"));
        EXPECT_EQ(upgrade.CmListView->topLevelItemCount(), 0);
        EXPECT_FALSE(upgrade.pnlComputador->isVisible());
        // The same button as before now goes through, since the list of connections has been
        // emptied.
        QTest::mouseClick(upgrade.btnOK, Qt::LeftButton);
    });
    ASSERT_TRUE(connect()) << message.toStdString();
    EXPECT_EQ(versionsOf(name), newVersions);
    // The client object still believes it is open; the query fails because the attachment was
    // ended on the server, not merely taken off the list.
    EXPECT_THROW(orv::test::selectValue(other, "select 1 from RDB$DATABASE"), orv::IBError);
    // The backup was declined: none was made.
    EXPECT_TRUE(QDir(program.folder()).entryList({QStringLiteral("*.gbk")}).isEmpty());
}

TEST_F(UpgradeDialogTest, ClosingTheUpgradeLeavesTheDatabaseAndTheConnectionFails)
{
    answerBackup(false);
    steps.then<TClsControlVersion>([](TClsControlVersion &upgrade) {
        QTest::mouseClick(upgrade.btnCancel, Qt::LeftButton);
    });
    // The first failure goes to the server dialog, where the user gives up.
    steps.then<TClsLoginServer>([](TClsLoginServer &server) { QTest::mouseClick(server.btCancelar, Qt::LeftButton); });
    // Three windows are needed to fail: the declined backup, the closed upgrade and the server
    // dialog. Without the last step queued, nothing would play the dialog that follows the
    // failure.
    EXPECT_FALSE(connect());
    // The message sets the program's version, 1.02 from NextVersion, against the 1.01 still in the
    // database.
    EXPECT_TRUE(message.endsWith("Programa: VODA.SQL-1.02\r\nBD: VODA.SQL-1.01")) << message.toStdString();
    EXPECT_EQ(versionsOf(name), oldVersions);
    EXPECT_EQ(steps.opened, (QStringList{"TClsBackupAuth", "TClsControlVersion", "TClsLoginServer"}));
}

TEST_F(UpgradeDialogTest, AFailedBackupRefusesTheUpgradeAndOnlyClosingIsLeft)
{
    if (orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "a local file's services are reached as its server's own administrator, whatever the password";
    // The wrong password spoils the backup only: the connect still gets as far as the upgrade
    // window, where the failure is then reported.
    TOrvConfigBasesSingleton::GetConfigBases()->GetAdminPassword()->SetValue(QStringLiteral("errada"));
    answerBackup(true);
    steps.then<TClsControlVersion>([this](TClsControlVersion &upgrade) {
        whenIdle(upgrade, [this, &upgrade] {
            EXPECT_EQ(upgrade.BackupFileName, QString());
            // The button can be pressed, but with no backup file it only adds the second message.
            // The window remains visible, so btnCancel has to end it, and the server dialog
            // follows as in the test above.
            QTest::mouseClick(upgrade.btnOK, Qt::LeftButton);
            const QStringList texts = messageTexts();
            ASSERT_EQ(texts.size(), 2);
            EXPECT_TRUE(texts[0].startsWith("Não foi possível realizar o backup da Base de Dados:")) << texts[0].toStdString();
            EXPECT_EQ(texts[1], "Backup não efetuado. Não será possível efetuar a atualização do banco de dados.");
            EXPECT_TRUE(upgrade.isVisible());
            QTest::mouseClick(upgrade.btnCancel, Qt::LeftButton);
        });
    });
    steps.then<TClsLoginServer>([](TClsLoginServer &server) { QTest::mouseClick(server.btCancelar, Qt::LeftButton); });
    EXPECT_FALSE(connect());
    EXPECT_EQ(versionsOf(name), oldVersions);
}

} // namespace
