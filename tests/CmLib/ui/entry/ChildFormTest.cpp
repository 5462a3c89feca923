// The child record window: the accounts of a bank, one at a time, on the bank window's
// transaction and logged under the bank.
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/common/VirtualKeys.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/monitor/ClsLogHistory.h"
#include "tests/CmLib/ui/entry/EntryFixture.h"

namespace {

// The start of a log line for bank 1: window caption, form name and record ID, separated by bars.
// Items carry the bank window's names here, not those of frmContas.
const QString bankOne = QStringLiteral("Cadastro de Bancos|frmBancos|1|");

// Opens bank 1 with the account window as its child, standing on the bank's first account. Both
// windows work on the bank window's transaction, so the tests commit through the bank window.
class ChildFormTest : public EntryFixture
{
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        window = showBanks(1);
        items.reset(TClsForm::Create<TfrmContas>(window.get()));
        items->show();
        // The tests read the current account right away, so the set-up ends only after the details
        // have been waited for.
        items->WaitForDetails();
    }

    QString current(const char *field) const { return items->cdsConta->fieldByName(QLatin1StringView(field))->asString(); }

    // The order of these two matters: members are destroyed in reverse, so the child goes before
    // its parent. The other way round, the bank window would delete its child and the second
    // pointer would delete it again.
    std::unique_ptr<TfrmBancos> window;
    std::unique_ptr<TfrmContas> items;
};

TEST_F(ChildFormTest, TheWindowIsLaidOutForItsRecordName)
{
    EXPECT_EQ(items->bbtClose->y(), items->bbtOptions->y()) << "the options button is hidden, Close takes its place";
    EXPECT_TRUE(items->bbtOptions->isHidden());
    EXPECT_TRUE(items->bbtClose->Cancel());
    EXPECT_EQ(orv::ui::hintOf(items->bbtOk), QStringLiteral("Gravar Registro|Grava os dados na Conta"));
    EXPECT_EQ(orv::ui::hintOf(items->bbtDelete), QStringLiteral("Excluir Registro|Exclui a Conta atual <Ctrl+E>"));
    EXPECT_EQ(orv::ui::hintOf(items->bbtClose), QStringLiteral("Abandonar|Sai do cadastro de Contas"));
    EXPECT_EQ(orv::ui::hintOf(items->bbtCancel), QStringLiteral("Cancelar|Cancela a operação"));
    // Committing is left to the owner, whose transaction the items share.
    EXPECT_FALSE(items->AllowCommit_RollBack);
    items->SetDisableSpock(false);
    // The distance from Cancel to the options button serves as the step between two buttons, so
    // the check does not depend on pixel values: Close now sits one such step from OK.
    EXPECT_EQ(items->bbtClose->y(), items->bbtOk->y() + (items->bbtOptions->y() - items->bbtCancel->y()));
}

TEST_F(ChildFormTest, AnItemIsAlwaysBeingEditedAndOkSavesItUnderTheOwnersRecord)
{
    // The window put the item into editing as it opened. The accounts are sorted by agency and
    // number, so 12345-6 comes before 22222-2.
    ASSERT_EQ(items->State(), orv::DataSetState::Edit);
    EXPECT_EQ(current("NUM_CONTA"), QStringLiteral("12345-6"));
    items->cdsConta->fieldByName(QStringLiteral("GERENTE"))->setAsString(QStringLiteral("Bia"));
    // Only the OK button may post while the area is active.
    EXPECT_THROW(items->cdsConta->post(), orv::Abort);
    items->bbtOkClick();
    // Saving moves on to a new item. Nothing has been typed in it yet, so there is nothing to
    // post.
    EXPECT_EQ(items->State(), orv::DataSetState::Insert);
    EXPECT_FALSE(items->EnabledEvaluate());
    EXPECT_FALSE(items->EnabledPost);
    // Giving up the new item brings the saved one back into editing, as read again.
    items->cdsConta->cancel();
    EXPECT_EQ(items->State(), orv::DataSetState::Edit);
    EXPECT_EQ(current("GERENTE"), QStringLiteral("Bia"));

    EXPECT_TRUE(userLog().isEmpty()) << "the owner commits";
    // The item was posted by the OK button, but its log line is written only with this commit of
    // the owner.
    window->CommitData();
    EXPECT_EQ(userLog(), QStringList{bankOne + QStringLiteral("Item Modificado: | \"Gerente\": \"Ana\" >> \"Bia\".")});
}

TEST_F(ChildFormTest, DeleteAndCancelAskFirst)
{
    // The answer is queued before the click because the question is asked and answered inside the
    // call.
    messages->queueAnswer(orv::IdNo);
    items->bbtDeleteClick();
    const orv::MessageRequest asked = messages->requests().last();
    EXPECT_EQ(asked.text, QStringLiteral("Deseja realmente excluir este registro?"));
    EXPECT_EQ(asked.icon, orv::MessageIcon::Error);
    EXPECT_EQ(asked.defaultButton, 1);
    EXPECT_EQ(items->cdsConta->recordCount(), 2);

    messages->queueAnswer(orv::IdYes);
    items->bbtDeleteClick();
    EXPECT_EQ(items->cdsConta->recordCount(), 1);
    EXPECT_EQ(items->State(), orv::DataSetState::Edit) << "the next item is edited";

    items->cdsConta->fieldByName(QStringLiteral("GERENTE"))->setAsString(QStringLiteral("Teo"));
    // The value typed above must survive the answer No, so the second round still has something to
    // cancel; Yes then brings back Rui, the manager of the remaining account. Either way the item
    // stays in editing.
    const std::pair<int, QString> answers[] = {{orv::IdNo, QStringLiteral("Teo")}, {orv::IdYes, QStringLiteral("Rui")}};
    for (const auto &[answer, manager] : answers) {
        messages->queueAnswer(answer);
        items->bbtCancelClick();
        EXPECT_EQ(messages->requests().last().text, QStringLiteral("Deseja realmente cancelar as alterações?"));
        EXPECT_EQ(current("GERENTE"), manager);
        EXPECT_EQ(items->State(), orv::DataSetState::Edit);
    }

    window->CommitData();
    EXPECT_EQ(accounts(), QStringList{QStringLiteral("1 0001 22222-2")});
    // Only the deletion is logged: the change to Teo was cancelled before the commit.
    EXPECT_EQ(userLog(), QStringList{bankOne + QStringLiteral("Item Excluído:|Agência:0001|Conta:12345-6|Gerente:Ana.")});
}

TEST_F(ChildFormTest, LeavingAKeyFieldOnTheWayToCancelChecksNothing)
{
    ASSERT_TRUE(orv::test::activate(items.get()));
    items->cdsConta->cancel();
    items->cdsConta->append();
    // With the focus on Cancel the user is giving up, so the key check must stay silent. The
    // window was activated first so that the focus really moves.
    items->bbtCancel->setFocus();
    items->CheckKeyField(items->edtConta, items->edtGerente, true);
    EXPECT_TRUE(messages->requests().isEmpty());
    items->edtAgencia->setFocus();
    items->CheckKeyField(items->edtConta, items->edtGerente, false);
    // The unique key (bank, agency, account) with an empty account is not taken: no question.
    EXPECT_TRUE(messages->requests().isEmpty());
    // Bank 1 already has account 22222-2 in agency 0001, and the new item got its bank from the
    // owner. All three parts of the unique key now match a saved row, so one question is expected,
    // the first of this test.
    items->cdsConta->fieldByName(QStringLiteral("NUM_AGENCIA"))->setAsString(QStringLiteral("0001"));
    items->cdsConta->fieldByName(QStringLiteral("NUM_CONTA"))->setAsString(QStringLiteral("22222-2"));
    messages->queueAnswer(orv::IdYes);
    items->CheckKeyField(items->edtConta, items->edtGerente, true);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Já existe  essa Conta cadastrada.\rDeseja tentar novamente ?")});
}

TEST_F(ChildFormTest, F6ShowsTheHistoryOfASavedItemOnly)
{
    // The history window's caption, or nothing when none showed.
    const auto pressF6 = [this] {
        QString shown;
        // Looks until the history shows (it reads its rows before it does) or the key is done.
        QTimer poll;
        // The history runs as a modal window inside KeyDown, so the test cannot go on until it
        // closes. The timer still fires in that inner event loop, notes the caption and closes the
        // window; without it the test would hang.
        QObject::connect(&poll, &QTimer::timeout, [&shown] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *history = qobject_cast<TClsLogHistory *>(top); history && history->isVisible()) {
                    shown = history->windowTitle();
                    history->SetModalResult(mrCancel);
                }
        });
        poll.start(10);
        // The codes of the function keys are consecutive, so F1 plus 5 is F6.
        int key = orv::ui::VK_F1 + 5;
        items->KeyDown(key, Qt::NoModifier);
        QCoreApplication::processEvents();
        return shown;
    };
    const QString first = pressF6();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Histórico do Registro"))) << first.toStdString();
    items->UseIDPrimaryKey = false;
    items->cdsConta->cancel();
    items->InsertRecord();
    EXPECT_EQ(pressF6(), QString()) << "a new item has no history";
}

TEST_F(ChildFormTest, ClosingGivesUpTheItemBeingTyped)
{
    items->cdsConta->fieldByName(QStringLiteral("GERENTE"))->setAsString(QStringLiteral("Teo"));
    items->close();
    EXPECT_FALSE(items->Opened());
    EXPECT_FALSE(items->cdsConta->active());
    // The commit proves that closing posted nothing: a posted Teo would now stand in the table and
    // in the log.
    window->CommitData();
    EXPECT_TRUE(userLog().isEmpty());
    EXPECT_EQ(demo.texts(QStringLiteral("select GERENTE from CONTA_CORRENTE where ID = 1")), QStringList{QStringLiteral("Ana")});
}

TEST_F(ChildFormTest, WithoutADataEntryOwnerAnItemLogsWhereItsWindowSays)
{
    std::unique_ptr<TfrmContas> alone(TClsForm::Create<TfrmContas>(nullptr));
    // This window has no parent, so it is given the bank window's transaction, and the commit
    // below goes through that window.
    alone->SetActiveTransaction(window->trBancos);
    // The log takes the caption only up to the dash: this one is expected there as Agenda de
    // Contas.
    alone->LogCaption = QStringLiteral("Agenda de Contas - (hoje)");
    alone->LogFormName = QStringLiteral("frmAgenda");
    alone->LogTableID = 99;
    alone->cdsConta->setDataSource(nullptr);
    // With no master source to supply the bank, the select's parameter is set by hand, before the
    // window is shown and reads its accounts.
    alone->cdsConta->setParam(QStringLiteral("BANCO"), 1);
    alone->show();
    alone->WaitForDetails();
    ASSERT_EQ(alone->State(), orv::DataSetState::Edit);
    alone->cdsConta->fieldByName(QStringLiteral("GERENTE"))->setAsString(QStringLiteral("Bia"));
    alone->bbtOkClick();
    window->CommitData();
    // Its own window's texts: the record is no other window's item.
    EXPECT_EQ(userLog(),
              QStringList{QStringLiteral("Agenda de Contas|frmAgenda|99|Modificado: | \"Gerente\": \"Ana\" >> \"Bia\".")});
}

} // namespace
