/*
 * Tests edits that look a code up in another dataset, over the demo database. edtCliente is bound
 * to a protocol's field and edtRoteiro stands alone with its text as its value; both show the
 * found record's name or title in the panel beside them. The fixture opens the lookup datasets
 * before the protocols, swaps in a scripted message presenter and records the lookups of
 * edtRoteiro. Dialogs are replaced by choose, whose function moves the lookup dataset to a record
 * and gives a fixed answer, after which the edit takes the key from there.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/common/CmMessages.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockFloat.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "platform/db/Field.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/support/DemoDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::settle;
using orv::test::type;

namespace {

// A protocol's client (a numeric lookup edit bound to the protocol) and a route chosen by its
// code (a lookup edit of its own), over the demo database.
class ProtocolWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    TCmDataSet *cdsProtocolo = nullptr;
    TCmDataSource *dsProtocolo = nullptr;
    TCmDataSet *cdsCliente = nullptr;
    TCmDataSet *cdsRoteiro = nullptr;
    TCmSpeedButton *btnCliente = nullptr;
    TCmSpockFloat *edtCliente = nullptr;
    TCmPanel *pnlCliente = nullptr;
    TCmSpockEdit *edtRoteiro = nullptr;
    TCmPanel *pnlRoteiro = nullptr;
    TCmSpockEdit *edtOutro = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(500, 200);
        cdsProtocolo = AddComponent<TCmDataSet>(QStringLiteral("cdsProtocolo"));
        dsProtocolo = AddComponent<TCmDataSource>(QStringLiteral("dsProtocolo"));
        cdsCliente = AddComponent<TCmDataSet>(QStringLiteral("cdsCliente"));
        cdsRoteiro = AddComponent<TCmDataSet>(QStringLiteral("cdsRoteiro"));
        btnCliente = Add<TCmSpeedButton>(this, QStringLiteral("btnCliente"), QRect(10, 20, 21, 21));
        edtCliente = Add<TCmSpockFloat>(this, QStringLiteral("edtCliente"), QRect(33, 20, 60, 21));
        pnlCliente = Add<TCmPanel>(this, QStringLiteral("pnlCliente"), QRect(97, 20, 300, 21));
        edtRoteiro = Add<TCmSpockEdit>(this, QStringLiteral("edtRoteiro"), QRect(33, 70, 60, 21));
        pnlRoteiro = Add<TCmPanel>(this, QStringLiteral("pnlRoteiro"), QRect(97, 70, 300, 21));
        edtOutro = Add<TCmSpockEdit>(this, QStringLiteral("edtOutro"), QRect(33, 120, 60, 21));
    }
    // The datasets get their queries here but stay closed; SetUp opens them when all the lookup
    // properties are in place.
    void BindData() override
    {
        cdsProtocolo->setSelectSQL(QStringLiteral("SELECT ID, CLIENTEID FROM PROTOCOLODIGI ORDER BY ID"));
        dsProtocolo->setDataSet(cdsProtocolo);
        cdsCliente->setSelectSQL(QStringLiteral("SELECT ID, NOME FROM CLIENTE ORDER BY ID"));
        cdsRoteiro->setSelectSQL(QStringLiteral("SELECT ID, CODIGO, TITULO FROM ROTEIRO ORDER BY ID"));
        edtCliente->SetEditKind(ekLookup);
        edtCliente->SetDecimalPlaces(0);
        edtCliente->SetDataSource(dsProtocolo);
        edtCliente->SetDataField(QStringLiteral("CLIENTEID"));
        edtCliente->SetLookUpDataSet(cdsCliente);
        // Key and result field are written in lower case while the query names ID and NOME, so the
        // lookup also has to match field names regardless of case.
        edtCliente->SetLookUpKeyField(QStringLiteral("id"));
        edtCliente->SetLookUpResultField(QStringLiteral("nome"));
        edtCliente->SetLookUpShowFields(QStringLiteral("ID;NOME"));
        edtCliente->SetLookUpCaption(QStringLiteral("Escolha o Cliente"));
        edtCliente->SetCmPanel(pnlCliente);
        edtCliente->SetCmSpeedButton(btnCliente);
        btnCliente->SetFocusControl(edtCliente);
        pnlCliente->SetFocusControl(edtCliente);
        edtRoteiro->SetEditKind(ekLookup);
        edtRoteiro->SetLookUpDataSet(cdsRoteiro);
        edtRoteiro->SetLookUpKeyField(QStringLiteral("CODIGO"));
        edtRoteiro->SetLookUpResultField(QStringLiteral("TITULO"));
        edtRoteiro->SetLookUpShowFields(QStringLiteral("CODIGO;TITULO"));
        edtRoteiro->SetLookUpCaption(QStringLiteral("Escolha o Roteiro"));
        edtRoteiro->SetCmPanel(pnlRoteiro);
    }
};

class CmSpockLookUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A route whose code is 0: a text that is no number must not find it.
        demo.exec({QStringLiteral("INSERT INTO ROTEIRO (ID, CODIGO, TITULO) VALUES (9, 0, 'Sem roteiro')")});
        window.reset(TClsForm::Create<ProtocolWindow>(nullptr));
        // install returns the presenter that was in place; it is kept so that TearDown can put it
        // back for the tests that follow.
        previous = orv::MessagePresenter::install(messages);
        window->cdsCliente->open();
        window->cdsRoteiro->open();
        // The protocols open last: their first record sets edtCliente, whose client can then be
        // described at once from the open cdsCliente.
        window->cdsProtocolo->open();
        // Attached after the datasets are open, so lookUps starts with what the test itself brings
        // about.
        window->edtRoteiro->OnChangeLookUp = [this](QObject *, bool found) { lookUps << found; };
    }
    void TearDown() override
    {
        orv::MessagePresenter::install(previous);
        // The window goes here and not with the fixture's members: those are destroyed in reverse
        // order, so lookUps, which the window's handler writes to, would be gone before the
        // window.
        window.reset();
    }

    // A lookup dialog that chooses the record with the key, and records what it was given.
    TLookUpFunction choose(const QString &keyField, int key, bool answer = true)
    {
        // keyField, key and answer are captured by copy, since the function is called after choose
        // has returned; this gives access to calls.
        return [=, this](orv::DataSet *dataSet, const QString &fields, const QString &caption, const TFormClass &,
                         const TFormClass &registerForm) {
            calls << QStringLiteral("%1 | %2 | %3").arg(fields, caption).arg(bool(registerForm));
            // The choice is handed over through the dataset's position, not the return value, and
            // the position changes even when answer is false.
            dataSet->locate(keyField, key);
            return answer;
        };
    }

    DemoDatabase demo;
    std::unique_ptr<ProtocolWindow> window;
    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previous;
    QList<bool> lookUps;
    QStringList calls;
};

// A form class that makes no form. The edit insists on one being assigned, but choose takes the
// dialog's place and ignores this argument.
const TFormClass LocateForm = [](QWidget *) { return nullptr; };

} // namespace

TEST_F(CmSpockLookUpTest, ABoundLookupDescribesTheRecordOfItsFieldWithoutMovingTheLookupDataset)
{
    EXPECT_EQ(window->edtCliente->Text(), QStringLiteral("1"));
    EXPECT_EQ(window->pnlCliente->Caption(), QStringLiteral("Padaria e Confeitaria Pão Dourado Ltda"));
    window->cdsProtocolo->next();
    EXPECT_EQ(window->edtCliente->Text(), QStringLiteral("2"));
    EXPECT_EQ(window->pnlCliente->Caption(), QStringLiteral("Auto Peças Irmãos Moreira Ltda"));
    // The edit found client 2 while cdsCliente itself still stands on its first record;
    // LookUpRecNo tells where the match was.
    EXPECT_EQ(window->cdsCliente->recNo(), 1);
    EXPECT_EQ(window->edtCliente->LookUpRecNo(), 2);
}

TEST_F(CmSpockLookUpTest, ALookupOfItsOwnDescribesTheTypedCodeOnLeaving)
{
    ASSERT_TRUE(activate(window.get()));
    window->edtRoteiro->setFocus();
    type(QStringLiteral("3"));
    window->edtOutro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->pnlRoteiro->Caption(), QStringLiteral("Zona Sul - Vila Mariana e Berrini"));
    EXPECT_EQ(window->cdsRoteiro->recNo(), 1);
    EXPECT_EQ(lookUps.last(), true);

    // A text that is no number finds nothing, not the route of code 0.
    window->edtRoteiro->setFocus();
    window->edtRoteiro->Surface()->selectAll();
    type(QStringLiteral("abc"));
    window->edtOutro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->pnlRoteiro->Caption(), QString());
    EXPECT_EQ(lookUps.last(), false);
    // 0 stands for no record found, as record numbers start at 1.
    EXPECT_EQ(window->edtRoteiro->LookUpRecNo(), 0);

    // The code of the current route is found where it is.
    window->edtRoteiro->setFocus();
    window->edtRoteiro->Surface()->selectAll();
    type(QStringLiteral("1"));
    window->edtOutro->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->pnlRoteiro->Caption(), QStringLiteral("Centro e Bela Vista"));
}

TEST_F(CmSpockLookUpTest, OpeningTheLookupDatasetDescribesTheEditsValue)
{
    window->cdsRoteiro->close();
    window->edtRoteiro->SetText(QStringLiteral("2"));
    // With the lookup dataset closed a refresh empties the panel instead of failing. Opening it
    // below describes code 2 with no further call to the edit.
    window->edtRoteiro->RefreshLookUpDescription();
    EXPECT_EQ(window->pnlRoteiro->Caption(), QString());
    window->cdsRoteiro->open();
    EXPECT_EQ(window->pnlRoteiro->Caption(), QStringLiteral("Zona Norte - Santana"));
}

TEST_F(CmSpockLookUpTest, AChosenRecordPutsItsKeyIntoTheFieldAndItsDescriptionBeside)
{
    QStringList events;
    window->edtCliente->OnInitDialog = [&](QObject *) { events << QStringLiteral("init"); };
    window->edtCliente->OnCloseDialog = [&](QObject *) { events << QStringLiteral("close"); };
    window->edtCliente->LookUpFunction = choose(QStringLiteral("ID"), 5);
    window->edtCliente->LookUpFormClass = LocateForm;
    ASSERT_TRUE(activate(window.get()));
    window->edtCliente->setFocus();
    orv::test::press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(calls, QStringList{QStringLiteral("ID;NOME | Escolha o Cliente | 0")});
    EXPECT_EQ(events, (QStringList{QStringLiteral("init"), QStringLiteral("close")}));
    // The chosen key is put into the field but not posted: the protocol stays in Edit state with
    // client 5.
    EXPECT_EQ(window->cdsProtocolo->state(), orv::DataSetState::Edit);
    EXPECT_EQ(window->cdsProtocolo->fieldByName(QStringLiteral("CLIENTEID"))->asInteger(), 5);
    EXPECT_EQ(window->pnlCliente->Caption(), QStringLiteral("Transportadora Rota Sul Ltda"));

    // A dialog left without a choice changes nothing, and still closes.
    window->edtCliente->LookUpFunction = choose(QStringLiteral("ID"), 7, false);
    // The replaced dialog does move cdsCliente to client 7, yet its false answer keeps the field
    // at 5. The init and close events run again as a pair, which makes 4.
    window->btnCliente->click();
    settle();
    EXPECT_EQ(events.size(), 4);
    EXPECT_EQ(window->cdsProtocolo->fieldByName(QStringLiteral("CLIENTEID"))->asInteger(), 5);

    // An edit of its own takes the key's text.
    window->edtRoteiro->LookUpFunction = choose(QStringLiteral("CODIGO"), 4);
    window->edtRoteiro->LookUpFormClass = LocateForm;
    window->edtRoteiro->setFocus();
    orv::test::press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window->edtRoteiro->Text(), QStringLiteral("4"));
    EXPECT_EQ(window->pnlRoteiro->Caption(), QStringLiteral("Zona Oeste - Pinheiros"));
}

TEST_F(CmSpockLookUpTest, ALookupWithoutItsFunctionOrFormClassSaysWhatIsMissing)
{
    int opened = 0;
    window->edtRoteiro->OnInitDialog = [&](QObject *) { ++opened; };
    // LookUpFormClass is not set in either row. The first row lacks both and names the function,
    // so the function is checked first; the second supplies it and gets to the form class.
    const std::pair<bool, QString> cases[] = {
        {false, QStringLiteral("Property LookUpFunction not Assigned")},
        {true, QStringLiteral("Property LookUpFormClass not Assigned")},
    };
    for (const auto &[function, message] : cases) {
        window->edtRoteiro->LookUpFunction = function ? choose(QStringLiteral("CODIGO"), 1) : TLookUpFunction();
        // The message opens the lookup without keys or focus, so the window need not be active.
        orv::ui::sendMessage(window->edtRoteiro, orv::ui::WM_CMSPOCKOPEN);
        // last() on an empty list is not allowed, so a lookup that says nothing ends the test
        // here.
        ASSERT_FALSE(messages->requests().isEmpty());
        EXPECT_EQ(messages->requests().last().text, message);
        EXPECT_EQ(messages->requests().last().icon, orv::MessageIcon::Error);
    }
    // OnInitDialog did not run: both properties are checked before the dialog is announced.
    EXPECT_EQ(opened, 0);
}
