// The errors window: its list, its questions and the way back to the field concerned.
#include "CmLib/ui/common/ControlProps.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmDataSource.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmPageArea.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/entry/ClsErrorsForm.h"
#include "CmLib/ui/find/ActiveDataSetWindow.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "platform/db/MemoryDataSet.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/entry/ErrorsWindowScript.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window with its fields in a panel and on two pages; NOME is a field of its dataset.
class FindingsWindow : public TClsForm, public orv::ui::ActiveDataSetWindow
{
public:
    using TClsForm::TClsForm;

    // These pointers stay null until CreateLayout() has run.
    orv::MemoryDataSet *cdsCliente = nullptr;
    TCmDataSource *dsCliente = nullptr;
    TCmPanel *pnlDados = nullptr;
    TCmSpockEdit *edtCodigo = nullptr;
    TCmPageArea *pages = nullptr;
    TCmSpockEdit *edtNome = nullptr;
    TCmSpockEdit *edtObs = nullptr;

    // The window's one dataset, whose only field is NOME. A finding that names another field, such
    // as CIDADE, has nothing to lead to here.
    orv::DataSet *ActiveDataSet() const override { return cdsCliente; }

protected:
    // Places the three edits so that each is reached differently: edtCodigo in the panel outside
    // the pages, edtNome on page 0, which is showing at the start, and edtObs on page 1, which has
    // to be brought forward before it can take the focus.
    void CreateLayout() override
    {
        SetClientSize(420, 260);
        cdsCliente = AddComponent<orv::MemoryDataSet>(QStringLiteral("cdsCliente"));
        dsCliente = AddComponent<TCmDataSource>(QStringLiteral("dsCliente"));
        pnlDados = Add<TCmPanel>(this, QStringLiteral("pnlDados"), QRect(0, 0, 420, 40));
        edtCodigo = Add<TCmSpockEdit>(pnlDados, QStringLiteral("edtCodigo"), QRect(8, 8, 80, 21));
        pages = Add<TCmPageArea>(this, QStringLiteral("pages"), QRect(0, 44, 420, 200));
        edtNome = Add<TCmSpockEdit>(pages->AddPage(QStringLiteral("tsGeral"), QStringLiteral("Geral")),
                                    QStringLiteral("edtNome"), QRect(8, 8, 200, 21));
        edtObs = Add<TCmSpockEdit>(pages->AddPage(QStringLiteral("tsObs"), QStringLiteral("Observações")),
                                   QStringLiteral("edtObs"), QRect(8, 8, 200, 21));
    }

    // Adds the field before opening the dataset, then binds edtNome alone to it. A finding with
    // the field NOME can therefore lead only to edtNome, while edtCodigo and edtObs have to be
    // found by control name.
    void BindData() override
    {
        cdsCliente->addField(QStringLiteral("NOME"), orv::FieldType::String, 40);
        cdsCliente->open();
        dsCliente->setDataSet(cdsCliente);
        edtNome->SetDataSource(dsCliente);
        edtNome->SetDataField(QStringLiteral("NOME"));
    }
};

// The control and field names may be left out; a finding with neither has nowhere to take the
// user.
TCmError finding(int kind, const QString &message, const QString &control = {}, const QString &field = {})
{
    TCmError error;
    error.Kind = kind;
    error.Message = message;
    error.ControlName = control;
    error.FieldName = field;
    return error;
}

// Each test gets a new FindingsWindow, but the errors window comes from Program() and is not owned
// here, so SetUp() clears what an earlier use may have left in its list.
class ErrorsFormTest : public ::testing::Test
{
protected:
    // Activation is asserted because the tests compare the focus. If it fails, errors is still
    // null, and GoogleTest does not run the test body.
    void SetUp() override
    {
        window.reset(TClsForm::Create<FindingsWindow>(nullptr));
        ASSERT_TRUE(orv::test::activate(window.get()));
        errors = TClsErrorsForm::Program();
        errors->ClearErrors();
    }

    // Shows the errors window for the test window and plays the script once it shows.
    TModalResult show(const std::function<void()> &script)
    {
        WhenErrorsWindowShows([script](TClsErrorsForm *) { script(); });
        return errors->ShowForForm(window.get());
    }

    // Goes through activeControlOf() so that the result can be compared with the window's control
    // pointers.
    QWidget *focusedControl() const { return orv::ui::activeControlOf(window->focusWidget()); }

    std::unique_ptr<FindingsWindow> window;
    TClsErrorsForm *errors = nullptr;
};

TEST_F(ErrorsFormTest, ErrorsComeFirstAndAnErrorOffersOnlyClosing)
{
    // Added in the opposite order to the one expected, so the list has to do the sorting.
    errors->AddError(finding(TCmError::Hint, QStringLiteral("dica")));
    errors->AddError(finding(TCmError::Warning, QStringLiteral("aviso")));
    errors->AddError(finding(TCmError::Error, QStringLiteral("erro")));
    // 7 is none of the three kinds, and the finding gets no line: four are added and three are
    // listed.
    errors->AddError(finding(7, QStringLiteral("de outro tipo")));
    const TModalResult result = show([this] {
        EXPECT_EQ(errors->windowTitle(), QStringLiteral("Consistências"));
        EXPECT_EQ(errors->Lines(), (QStringList{QStringLiteral("[Erro] - erro"), QStringLiteral("[Aviso] - aviso"),
                                                QStringLiteral("[Dica] - dica")}));
        EXPECT_TRUE(errors->bbtYes->isHidden());
        EXPECT_TRUE(errors->lblConfirm->isHidden());
        EXPECT_EQ(errors->bbtNo->text(), QStringLiteral("&Fechar"));
        // S and N are tried while the window is still open; F comes last because it closes it.
        PressInErrorsWindow(errors, Qt::Key_S);
        PressInErrorsWindow(errors, Qt::Key_N);
        EXPECT_EQ(errors->ModalResult(), mrNone) << "S and N have no button to press";
        PressInErrorsWindow(errors, Qt::Key_F);
    });
    EXPECT_EQ(result, mrCancel);
    // Cleared for the next use, the question is back.
    errors->ClearErrors();
    EXPECT_FALSE(errors->bbtYes->isHidden());
    EXPECT_FALSE(errors->lblConfirm->isHidden());
    EXPECT_EQ(errors->bbtNo->text(), QStringLiteral("&Não"));
}

TEST_F(ErrorsFormTest, WarningsAndHintsAskWhetherToSave)
{
    // Each key with the result it should give. For F, mrNone means that the key must not close the
    // window; the script then cancels it, so show() returns mrCancel in that case.
    const std::pair<Qt::Key, TModalResult> answers[] = {
        {Qt::Key_S, mrOk}, {Qt::Key_N, mrCancel}, {Qt::Key_Escape, mrCancel}, {Qt::Key_F, mrNone}};
    for (const auto &[key, expected] : answers) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        errors->ClearErrors();
        errors->AddError(finding(TCmError::Warning, QStringLiteral("aviso")));
        errors->AddError(finding(TCmError::Hint, QStringLiteral("dica")));
        // The structured bindings are copied under their own names, since a lambda could not
        // capture them directly before C++20.
        const TModalResult result = show([this, key = key, expected = expected] {
            EXPECT_EQ(errors->lblConfirm->Caption(), QStringLiteral("Avisos encontrados. Deseja gravar?"));
            PressInErrorsWindow(errors, key);
            if (expected == mrNone) {
                EXPECT_EQ(errors->ModalResult(), mrNone) << "F closes only when an error hid the question";
                errors->SetModalResult(mrCancel);
            }
        });
        EXPECT_EQ(result, expected == mrNone ? mrCancel : expected);
    }
}

TEST_F(ErrorsFormTest, TheChosenEntryTakesTheUserToItsControlOnItsPage)
{
    // The jump to page 1 proves something only if the window starts on page 0.
    ASSERT_EQ(window->pages->ActivePageIndex(), 0);
    // Added first but listed below the error, so Enter on the selected first line must not come
    // here.
    errors->AddError(finding(TCmError::Warning, QStringLiteral("geral"), QStringLiteral("EDTNOME")));
    errors->AddError(finding(TCmError::Error, QStringLiteral("observação"), QStringLiteral("edtObs")));
    show([this] {
        // The error is the first line and is selected; Enter goes to it.
        PressInErrorsWindow(errors, Qt::Key_Return);
    });
    EXPECT_EQ(window->pages->ActivePageIndex(), 1);
    EXPECT_EQ(focusedControl(), window->edtObs);

    errors->ClearErrors();
    errors->AddError(finding(TCmError::Warning, QStringLiteral("código"), QStringLiteral("edtCodigo")));
    // A single finding is the first line and so already selected; the double click then does what
    // Enter did above.
    show([this] { errors->ErrorsDblClick(); });
    EXPECT_EQ(focusedControl(), window->edtCodigo);
}

TEST_F(ErrorsFormTest, APanelHoldingControlsIsNoMatchSoTheFieldsControlIsFocused)
{
    // The name pnlDados does exist in the window, but a panel with controls in it is passed over,
    // and the field NOME leads on to edtNome, which is bound to it.
    errors->AddError(finding(TCmError::Error, QStringLiteral("nome"), QStringLiteral("pnlDados"), QStringLiteral("NOME")));
    show([this] { errors->ErrorsDblClick(); });
    // Lets the focus change finish before it is compared.
    orv::test::settle();
    EXPECT_EQ(focusedControl(), window->edtNome);

    // Neither a control nor a field: the window stays for the user to close.
    errors->ClearErrors();
    // The panel is passed over again and the dataset has no field CIDADE, so both ways to a
    // control fail.
    errors->AddError(finding(TCmError::Error, QStringLiteral("nada"), QStringLiteral("pnlDados"), QStringLiteral("CIDADE")));
    show([this] {
        errors->ErrorsDblClick();
        EXPECT_EQ(errors->ModalResult(), mrNone);
        // The double click left the window open, so the script closes it; otherwise show() would
        // not return.
        errors->SetModalResult(mrCancel);
    });
}

} // namespace
