// The data-entry window over a real database: the banks and their accounts on one
// transaction, the user log written only for what the server took.
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/entry/ClsErrorsForm.h"
#include "CmLib/ui/entry/CmEvaluate.h"
#include "CmLib/ui/entry/MenuItems.h"
#include "CmLib/ui/find/ClsSqlSearchForm.h"
#include "platform/rtl/Exception.h"
#include "tests/CmLib/ui/entry/EntryFixture.h"
#include "tests/CmLib/ui/entry/ErrorsWindowScript.h"

namespace {

// Drives the bank window, and the account window opened over it, through whole edits and compares
// the window's state, the messages asked and the rows left in the database. Tests set field values
// on the window's own dataset, while banks(), accounts() and userLog() read on another connection,
// so a change shows there only after a commit. Answers to message boxes are queued before the call
// that asks. The constant here is the start shared by the expected log rows, TELA and FORMNAME;
// each test adds the TABLEID and the LOG text.
const QString banksLog = QStringLiteral("Cadastro de Bancos|frmBancos|");

using DataEntryFormTest = EntryFixture;

TEST_F(DataEntryFormTest, TheMasterOpensAtOnceAndItsDetailsAtTheNextPass)
{
    // Built by hand, because showBanks() waits for the details and would hide the state between
    // the two steps.
    std::unique_ptr<TfrmBancos> window(TClsForm::Create<TfrmBancos>(nullptr));
    window->show();
    EXPECT_TRUE(window->cdsBanco->active());
    EXPECT_FALSE(window->cdsConta->active());
    EXPECT_TRUE(window->DetailsPending());
    EXPECT_EQ(window->cdsBanco->transaction(), window->trBancos);
    window->WaitForDetails();
    ASSERT_TRUE(window->cdsConta->active());
    EXPECT_EQ(window->cdsConta->transaction(), window->trBancos);
    // Both accounts in the fixture belong to bank 1, hence 2.
    EXPECT_EQ(window->cdsConta->recordCount(), 2);
    EXPECT_FALSE(window->AreaActive());
    EXPECT_EQ(window->windowTitle().left(18), QStringLiteral("Cadastro de Bancos"));
}

TEST_F(DataEntryFormTest, AMasterAndItsItemsAreSavedTogetherAndEachIsLogged)
{
    auto window = showBanks();
    window->InsertRecord();
    ASSERT_EQ(window->State(), orv::DataSetState::Insert);
    // The fixture sets GEN_BANCO_ID to 10, so the insert takes 11, which comes back as the TABLEID
    // of the bank's log row.
    EXPECT_EQ(window->cdsBanco->fieldByName(QStringLiteral("ID"))->asInteger(), 11) << "the generator's next value";
    set(window->cdsBanco, "BANCO", 237);
    set(window->cdsBanco, "NOME", QStringLiteral("Bradesco"));
    // Leaving the key field posts the new bank, so that its accounts can refer to it.
    window->CheckKeyField(window->edtBanco, window->edtNome, true);
    // The bank is now written inside the open transaction but not committed, and the window goes
    // on in Edit, so the same record can still be changed or cancelled.
    EXPECT_TRUE(window->ProvisionalPost());
    EXPECT_EQ(window->State(), orv::DataSetState::Edit);

    std::unique_ptr<TfrmContas> items(TClsForm::Create<TfrmContas>(window.get()));
    // The items window, created over the bank window, shares its transaction. That lets it refer
    // to the uncommitted bank 237, and lets one commit or rollback cover both.
    EXPECT_EQ(items->ActiveTransaction(), window->trBancos);
    items->show();
    items->WaitForDetails();
    // Nobody called InsertRecord() here: over the new bank the items window goes into Insert by
    // itself. The field values below need that state.
    ASSERT_EQ(items->State(), orv::DataSetState::Insert);
    set(items->cdsConta, "NUM_AGENCIA", QStringLiteral("0002"));
    set(items->cdsConta, "NUM_CONTA", QStringLiteral("777-1"));
    set(items->cdsConta, "GERENTE", QStringLiteral("Lia"));
    items->bbtOkClick();
    EXPECT_EQ(items->State(), orv::DataSetState::Insert) << "a new item waits at once";
    // The count covers the account just posted, not the blank item now waiting.
    EXPECT_EQ(items->cdsConta->recordCount(), 1);
    items->close();

    // Nothing is committed before the master is saved.
    EXPECT_EQ(banks(), (QStringList{QStringLiteral("1 Banco do Brasil"), QStringLiteral("341 Itaú")}));
    EXPECT_TRUE(userLog().isEmpty());
    window->PostRecord();
    EXPECT_EQ(banks(), (QStringList{QStringLiteral("1 Banco do Brasil"), QStringLiteral("237 Bradesco"),
                                    QStringLiteral("341 Itaú")}));
    // The test never set BANCO on the account; the 237 in its row comes from the bank it was
    // entered under.
    EXPECT_TRUE(accounts().contains(QStringLiteral("237 0002 777-1")));
    // The master posted again unchanged adds no row.
    EXPECT_EQ(userLog(), (QStringList{banksLog + QStringLiteral("11|Registro Inserido|Banco:>>237|Nome:>>Bradesco."),
                                      banksLog + QStringLiteral("11|Item Inserido:|Agência:>>0002|Conta:>>777-1|Gerente:>>Lia.")}));
}

TEST_F(DataEntryFormTest, AnEditLogsWhatChangedAndAnUnchangedPostNothing)
{
    auto window = showBanks(341);
    window->EditRecord();
    set(window->cdsBanco, "NOME", QStringLiteral("Itaú Unibanco"));
    window->PostRecord();
    // A second edit and post with no field changed, so the single log row expected below must come
    // from the first.
    window->EditRecord();
    window->PostRecord();
    EXPECT_EQ(banks().last(), QStringLiteral("341 Itaú Unibanco"));
    // The 2 is the record's ID, not the bank's code 341. The LOG text gives the field's label,
    // then the old and the new value.
    EXPECT_EQ(userLog(), QStringList{banksLog + QStringLiteral("2|Modificado: | \"Nome\": \"Itaú\" >> \"Itaú Unibanco\".")});
}

TEST_F(DataEntryFormTest, ADeletionIsLoggedOnlyWhenTheServerDeletedTheRecord)
{
    auto window = showBanks(1);
    // Bank 1 still has accounts: the server refuses, and no false history is left.
    EXPECT_THROW(window->DeleteRecord(), std::exception);
    // Commits whatever the refused deletion left in the transaction. Without it a log row written
    // before the refusal would stay uncommitted, userLog() could not see it, and the check would
    // pass for the wrong reason.
    window->CommitData();
    EXPECT_TRUE(userLog().isEmpty());
    EXPECT_EQ(banks().first(), QStringLiteral("1 Banco do Brasil"));

    // DeleteRecord() works on the current record, so the test stops here unless the window has
    // moved to bank 341, which has no accounts to hold it back.
    ASSERT_TRUE(window->cdsBanco->locate(QStringLiteral("BANCO"), 341));
    window->DeleteRecord();
    EXPECT_EQ(banks(), QStringList{QStringLiteral("1 Banco do Brasil")});
    EXPECT_EQ(userLog(), QStringList{banksLog + QStringLiteral("2|Excluído:|Banco:341|Nome:Itaú.")});
}

TEST_F(DataEntryFormTest, CancelTakesBackTheMasterItsItemsAndTheirLog)
{
    auto window = showBanks();
    window->InsertRecord();
    set(window->cdsBanco, "BANCO", 237);
    set(window->cdsBanco, "NOME", QStringLiteral("Bradesco"));
    window->CheckKeyField(window->edtBanco, window->edtNome, true);
    std::unique_ptr<TfrmContas> items(TClsForm::Create<TfrmContas>(window.get()));
    items->show();
    items->WaitForDetails();
    set(items->cdsConta, "NUM_AGENCIA", QStringLiteral("0002"));
    set(items->cdsConta, "NUM_CONTA", QStringLiteral("777-1"));
    items->bbtOkClick();
    items->close();

    // The bank and its item have both been posted inside the transaction by now, so cancelling has
    // to undo those posts as well as leave the edit.
    window->CancelRecord();
    EXPECT_FALSE(window->ProvisionalPost());
    EXPECT_EQ(window->State(), orv::DataSetState::Browse);
    EXPECT_FALSE(window->cdsBanco->locate(QStringLiteral("BANCO"), 237)) << "the window reads the banks again";
    // A bank, item or log row still pending after the cancel would be committed here and show up
    // in the checks below.
    window->CommitData();
    EXPECT_EQ(banks(), (QStringList{QStringLiteral("1 Banco do Brasil"), QStringLiteral("341 Itaú")}));
    EXPECT_EQ(accounts().size(), 2);
    EXPECT_TRUE(userLog().isEmpty());
}

TEST_F(DataEntryFormTest, AnEmptyKeyFieldAsksToTryAgainOrCancelsTheRecord)
{
    auto window = showBanks();
    // The test compares where the focus lands, so the window has to be active first.
    ASSERT_TRUE(orv::test::activate(window.get()));
    // Each answer with whether the record survives it. Yes keeps the insert and sends the focus
    // back to the empty key field; No cancels the record and leaves the focus where it was.
    const std::pair<int, bool> answers[] = {{orv::IdYes, true}, {orv::IdNo, false}};
    for (const auto &[answer, kept] : answers) {
        SCOPED_TRACE(kept ? "Sim" : "Não");
        window->InsertRecord();
        window->SetAreaActive(true);
        // The check runs as if the user had just left edtBanco for edtNome, so the focus is put
        // there first.
        window->edtNome->setFocus();
        messages->queueAnswer(answer);
        window->CheckKeyField(window->edtBanco, window->edtNome, true);
        const orv::MessageRequest asked = messages->requests().last();
        EXPECT_EQ(asked.text, QStringLiteral("O campo: Banco não foi preenchido.\rDeseja tentar novamente?"));
        EXPECT_EQ(asked.caption, QStringLiteral("Confirmar"));
        EXPECT_EQ(asked.icon, orv::MessageIcon::Question);
        // The buttons count from 0, so 1 is No; the question about a taken key has 0, which is
        // Yes.
        EXPECT_EQ(asked.defaultButton, 1) << "No is the default button";
        EXPECT_EQ(window->State(), kept ? orv::DataSetState::Insert : orv::DataSetState::Browse);
        EXPECT_EQ(window->AreaActive(), kept);
        EXPECT_EQ(orv::ui::activeControlOf(window->focusWidget()), kept ? window->edtBanco : window->edtNome);
        // After Yes the insert is still open and must go before the next pass starts its own.
        window->CancelRecord();
    }
    EXPECT_TRUE(userLog().isEmpty());
}

TEST_F(DataEntryFormTest, ATakenKeyAsksToTryAgainInTheRecordNamesGender)
{
    auto window = showBanks();
    // The gender chooses between "esse ... cadastrado" and "essa ... cadastrada", with the
    // singular name in between. The double space after "existe" and the space before the question
    // mark are part of the text compared.
    const std::tuple<TOrvGender, QString, QString> genders[] = {
        {gnMale, QStringLiteral("Banco"), QStringLiteral("Já existe  esse Banco cadastrado.\rDeseja tentar novamente ?")},
        {gnFemale, QStringLiteral("Instituição"),
         QStringLiteral("Já existe  essa Instituição cadastrada.\rDeseja tentar novamente ?")}};
    for (const auto &[gender, singular, text] : genders) {
        window->GenderCad = gender;
        window->CaptionSing = singular;
        window->InsertRecord();
        set(window->cdsBanco, "BANCO", 341);
        messages->queueAnswer(orv::IdYes);
        window->CheckKeyField(window->edtBanco, window->edtNome, true);
        EXPECT_EQ(messages->requests().last().text, text);
        EXPECT_EQ(messages->requests().last().defaultButton, 0) << "Yes is the default button";
        EXPECT_EQ(window->State(), orv::DataSetState::Insert) << "nothing posted";
        // A free key would have been posted by the same call; the taken 341 is not, so nothing
        // waits in the transaction.
        EXPECT_FALSE(window->ProvisionalPost());
        window->CancelRecord();
    }
    // An unchanged key of a record being edited is not looked up.
    window->EditRecord();
    // A lookup would find the very bank being edited and report it as taken, so an unchanged
    // number of requests shows that the key was left alone.
    const qsizetype asked = messages->requests().size();
    window->CheckKeyField(window->edtBanco, window->edtNome, true);
    EXPECT_EQ(messages->requests().size(), asked);
}

TEST_F(DataEntryFormTest, AGeneratorThatCannotBeReadRefusesTheInsert)
{
    auto window = showBanks();
    // The fixture prepares GEN_BANCO_ID for the table BANCO. Under the name BANCOS no next value
    // can be read, and the error has to name that table.
    window->cdsBanco->SetTableName(QStringLiteral("BANCOS"));
    try {
        window->InsertRecord();
        FAIL() << "an insert without a key was allowed";
    } catch (const orv::Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Não foi possível obter o próximo código de BANCOS: ")))
            << error.message().toStdString();
    }
    EXPECT_EQ(window->State(), orv::DataSetState::Browse);
}

TEST_F(DataEntryFormTest, WhileTheAreaIsActiveOnlyAnEnabledPostGoesThrough)
{
    auto window = showBanks(341);
    window->SetAreaActive(true);
    window->EditRecord();
    set(window->cdsBanco, "NOME", QStringLiteral("Outro"));
    // With the area active and EnabledPost not yet set, the post aborts but keeps the record in
    // Edit with its typed name. The second post below therefore needs no new typing.
    EXPECT_THROW(window->PostRecord(), orv::Abort);
    EXPECT_EQ(window->State(), orv::DataSetState::Edit);
    window->EnabledPost = true;
    window->PostRecord();
    EXPECT_EQ(userLog().size(), 1);
}

// A name shorter than three letters is an error, one without a space only a warning.
class BankEvaluation : public TEvaluation
{
public:
    // The two checks exclude each other, so a name gives at most one finding. "BB" has two
    // characters and is an error; "Unibanco" has eight but no space and is a warning; "Itaú
    // Unibanco" passes both.
    BankEvaluation()
    {
        AddRule(QStringLiteral("NOME"), [](TEvalInfo &info, TCmErrors &errors) {
            const QString name = info.Field->asString();
            TCmError error;
            error.FieldName = QStringLiteral("NOME");
            error.ControlName = QStringLiteral("edtNome");
            if (name.size() < 3) {
                error.Kind = TCmError::Error;
                error.Message = QStringLiteral("Nome curto demais");
                errors.Add(error);
            } else if (!name.contains(QLatin1Char(' '))) {
                error.Kind = TCmError::Warning;
                error.Message = QStringLiteral("Nome de uma palavra só");
                errors.Add(error);
            }
        });
    }
};

TEST_F(DataEntryFormTest, EvaluationFindingsGoThroughTheErrorsWindow)
{
    auto window = showBanks(341);
    // The window gets its rules through this callback, which hands back the evaluation class by
    // filling in the reference.
    window->CMEVALUATE->GetEvalClass = [](TEvalClass &evalClass) { evalClass = EvalClass<BankEvaluation>(); };
    window->SetAreaActive(true);
    struct Case
    {
        const char16_t *name;
        Qt::Key key;  // pressed in the errors window (none: it must not show)
        bool saved;
    };
    // F closes the window on an error, N turns the warning down and S saves in spite of it. The
    // cases build on each other: the third saves "Unibanco", which the fourth then replaces.
    const Case cases[] = {
        {u"BB", Qt::Key_F, false}, {u"Unibanco", Qt::Key_N, false}, {u"Unibanco", Qt::Key_S, true},
        {u"Itaú Unibanco", Qt::Key_unknown, true}};
    for (const Case &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        SCOPED_TRACE(name.toStdString());
        window->EditRecord();
        set(window->cdsBanco, "NOME", name);
        bool shown = false;
        // Set up before the post, because PostRecord() opens the errors window and does not return
        // until it is closed.
        WhenErrorsWindowShows([key = c.key](TClsErrorsForm *errors) { PressInErrorsWindow(errors, key); }, &shown);
        window->SetEnabledEvaluate(true);
        // A refused post can leave through orv::Abort. It is caught here so that the state checked
        // below decides each case.
        try {
            window->PostRecord();
        } catch (const orv::Abort &) {
        }
        window->SetEnabledEvaluate(false);
        EXPECT_EQ(shown, c.key != Qt::Key_unknown);
        EXPECT_EQ(window->State(), c.saved ? orv::DataSetState::Browse : orv::DataSetState::Edit);
        // Drops a name that was refused, so the next case starts from the last saved one.
        window->CancelRecord();
        // Lets events still queued by this case run before the next one sets up its script.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(banks().last(), QStringLiteral("341 Itaú Unibanco"));
    // Two saved cases give two rows and the refused ones give none. The second row starts from
    // "Unibanco" because the third case had saved it.
    EXPECT_EQ(userLog(), (QStringList{banksLog + QStringLiteral("2|Modificado: | \"Nome\": \"Itaú\" >> \"Unibanco\"."),
                                      banksLog + QStringLiteral("2|Modificado: | \"Nome\": \"Unibanco\" >> \"Itaú Unibanco\".")}));
}

TEST_F(DataEntryFormTest, ClosingCommitsAndStoresTheOrderingIndexUnderTheNamesFirst16Characters)
{
    auto window = showBanks(341);
    // The name has 22 characters. Its first 16 are "frmBancosCadastr", and with "OI" added they
    // make the parameter name read back below.
    window->setObjectName(QStringLiteral("frmBancosCadastroGeral"));
    window->OrderFieldsIndex = 3;
    window->EditRecord();
    set(window->cdsBanco, "NOME", QStringLiteral("Itaú S.A."));
    // Posted on the dataset itself and not through PostRecord(), so the change is still
    // uncommitted and the commit has to come from close().
    window->cdsBanco->post();
    window->close();
    EXPECT_FALSE(window->cdsBanco->active());
    EXPECT_FALSE(window->cdsConta->active());
    EXPECT_EQ(banks().last(), QStringLiteral("341 Itaú S.A."));
    const TCmSQLGlobals *globals = demo.module()->CmSQLGlobals;
    EXPECT_EQ(demo.module()->GetUserParam(QStringLiteral("frmBancosCadastrOI"), globals->Usuario, QStringLiteral("10")),
              QStringLiteral("3"));
}

TEST_F(DataEntryFormTest, TheSearchOpensTheSqlSearchOverTheActiveDataSet)
{
    auto window = showBanks();
    QString caption;
    // Started before DoSearch(), which holds the test until the search window closes. The timer
    // fires while that window is waiting, takes its title and cancels it.
    QTimer::singleShot(0, [&caption] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *search = qobject_cast<TClsSqlSearchForm *>(top); search && search->isVisible()) {
                caption = search->windowTitle();
                search->SetModalResult(mrCancel);
            }
    });
    window->DoSearch();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Pesquisar Bancos"))) << caption.toStdString();
}

TEST_F(DataEntryFormTest, TheCompanyItemFollowsTheAreaAndCtrlRCloses)
{
    auto window = showBanks(341);
    EXPECT_FALSE(orv::ui::ItemEnabled(window->mnuAtivaEmpresa)) << "data-entry windows start with it off";
    // Turns the item on first; otherwise it would be off anyway, and the check with the area
    // active would prove nothing.
    window->SetDisableSpock(false);
    EXPECT_TRUE(orv::ui::ItemEnabled(window->mnuAtivaEmpresa));
    window->EditRecord();
    window->SetAreaActive(true);
    EXPECT_FALSE(orv::ui::ItemEnabled(window->mnuAtivaEmpresa)) << "no other company while a record is edited";
    window->SetAreaActive(false);
    EXPECT_TRUE(orv::ui::ItemEnabled(window->mnuAtivaEmpresa));
    window->CancelRecord();

    // KeyDown() takes the key by reference and sets it to 0 once it has used it, so a variable is
    // needed.
    int key = 'R';
    window->KeyDown(key, Qt::ControlModifier);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->cdsBanco->active()) << "closing closed the group";
}

TEST_F(DataEntryFormTest, WithoutAConnectionTheWindowShowsEmpty)
{
    // The connection goes before the window is created, so showing it already finds none.
    // showBanks() would go on to wait for details and look for a bank.
    demo.module()->dbMain->close();
    std::unique_ptr<TfrmBancos> window(TClsForm::Create<TfrmBancos>(nullptr));
    window->show();
    EXPECT_FALSE(window->cdsBanco->active());
    EXPECT_FALSE(window->Opened());
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Você não está conectado ao servidor! Saia e entre no sistema novamente!")});
}

} // namespace
