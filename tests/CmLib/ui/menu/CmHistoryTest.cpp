// The history component: its input window, released by the component or by the menu window.
#include "CmLib/core/data/CmDataSet.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "CmLib/ui/menu/CmHistory.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"
#include "tests/CmLib/ui/menu/MenuFixture.h"

#include <QtCore/QPointer>

namespace {

// Sets up a history over a client table with two inputs: a plain edit, and a lookup on a second
// line. Nothing is built until a test calls CreateForm.
class CmHistoryTest : public orv::test::MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // This field has a display label and the next has none, so both sources of a label's
        // caption are covered.
        clients.addField(QStringLiteral("NOME"), orv::FieldType::String, 40)
            ->setDisplayLabel(QStringLiteral("Nome"));
        clients.addField(QStringLiteral("BANCO"), orv::FieldType::String, 3);
        clients.open();
        history.Caption1 = QStringLiteral("Cliente");
        history.Caption2 = QStringLiteral("Clientes");
        history.DataSet = &clients;
        TCmInput *name = history.InputList()->addItem();
        name->FieldName = QStringLiteral("NOME");
        name->Left = 8;
        name->Width = 240;
        TCmInput *bank = history.InputList()->addItem();
        bank->FieldName = QStringLiteral("BANCO");
        bank->Line = 2;
        bank->Left = 8;
        bank->Width = 40;
        bank->LookupDataSet = &banks;
        // Lower case on purpose of the comparison further down: the edit reports the key field as
        // BANCO.
        bank->LookupKeyField = QStringLiteral("banco");
    }

    TCmInput *input(int index) const { return history.InputList()->at(index); }

    orv::MemoryDataSet clients;
    TCmDataSet banks;
    // Declared last and so destroyed first, while the data sets it points to still exist.
    TCmHistory history;
};

// A snapshot of the controls built for one input. The guarded pointers turn null when a control is
// destroyed, so a test can still ask after the input has dropped its own pointers.
struct Controls
{
    QPointer<TCmSpockCustom> edit;
    QPointer<TCmLabel> label;
    QPointer<TCmPanel> panel;
    QPointer<TCmSpeedButton> button;
};

Controls controlsOf(const TCmInput *input)
{
    return {input->Edit(), input->Label(), input->Panel(), input->SpeedButton()};
}

} // namespace

TEST_F(CmHistoryTest, TheWindowHoldsAnEditPerInputWithItsCompanions)
{
    int afterCreate = 0;
    history.OnAfterCreateForm = [&afterCreate](QObject *) { ++afterCreate; };
    TClsForm *window = history.CreateForm();
    // A second call returns the window already built and does not raise the event again, hence the
    // count of one.
    EXPECT_EQ(history.CreateForm(), window);
    EXPECT_EQ(afterCreate, 1);
    // The way back from a window to its history, which holds until the window is released.
    EXPECT_EQ(TCmHistory::HistoryOf(window), &history);
    // The title is built from Caption2, the plural, not from Caption1.
    EXPECT_EQ(window->Caption(), QStringLiteral("Cadastro de Clientes"));

    const Controls name = controlsOf(input(0));
    ASSERT_TRUE(name.edit && name.label);
    // A plain input gets an edit and a label; the lookup input below gets a panel and a button as
    // well.
    EXPECT_EQ(name.panel, nullptr);
    EXPECT_EQ(name.button, nullptr);
    EXPECT_EQ(name.label->Caption(), QStringLiteral("Nome"));
    EXPECT_EQ(name.edit->DataField(), QStringLiteral("NOME"));
    EXPECT_EQ(name.edit->CmLabel(), name.label);
    EXPECT_EQ(name.edit->parentWidget(), history.Container());

    const Controls bank = controlsOf(input(1));
    ASSERT_TRUE(bank.edit && bank.label && bank.panel && bank.button);
    // Without a display label the field's name serves as caption.
    EXPECT_EQ(bank.label->Caption(), QStringLiteral("BANCO"));
    EXPECT_EQ(bank.edit->EditKind(), ekLookup);
    EXPECT_EQ(bank.edit->LookUpDataSet(), &banks);
    EXPECT_EQ(bank.edit->LookUpKeyField(), QStringLiteral("BANCO"));
    EXPECT_EQ(bank.edit->CmPanel(), bank.panel);
    EXPECT_EQ(bank.button->FocusControl(), bank.edit);
    // The second line stands below the first.
    EXPECT_GT(bank.edit->y(), name.edit->y() + name.edit->height());
}

TEST_F(CmHistoryTest, ReleasingFreesTheControlsTheContainerAndTheWindow)
{
    const QPointer<TClsForm> window = history.CreateForm();
    window->show();
    const QPointer<TCmPanel> container = history.Container();
    const Controls bank = controlsOf(input(1));
    QPointer<TCmSpockCustom> nameEdit = input(0)->Edit();

    history.ReleaseForm();
    // Release has two stages: the window is hidden and its controls are destroyed at once, while
    // the window itself waits for its deferred deletion.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(container.isNull());
    EXPECT_TRUE(bank.edit.isNull() && bank.label.isNull() && bank.panel.isNull() && bank.button.isNull());
    EXPECT_TRUE(nameEdit.isNull());
    EXPECT_EQ(input(1)->Edit(), nullptr);
    EXPECT_EQ(history.Form(), nullptr);
    // The window object still exists here, but it no longer leads back to the history.
    EXPECT_EQ(TCmHistory::HistoryOf(window), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // Built again on request.
    EXPECT_NE(history.CreateForm(), nullptr);
    // The input settings survive a release, so the rebuilt window has the lookup's companions
    // again.
    EXPECT_NE(input(1)->Panel(), nullptr);
}

TEST_F(CmHistoryTest, TheMenuWindowHasTheHistoryReleaseItsChild)
{
    auto menu = showMenu();
    TClsForm *historyWindow = history.CreateForm();
    // Needed beside the plain pointer, which the menu sets to null when it lets go of the window.
    const QPointer<TClsForm> released = historyWindow;
    menu->ShowChildForm(historyWindow);
    EXPECT_TRUE(released->isVisible());
    EXPECT_EQ(menu->CurrentChild(), released);

    TClsForm *other = nullptr;
    menu->ShowChildForm(other);
    EXPECT_EQ(historyWindow, nullptr);
    // Freeing the window alone would leave the history and its inputs pointing at destroyed
    // controls. Their null pointers show that the release went through the history.
    EXPECT_EQ(history.Form(), nullptr);
    EXPECT_EQ(input(0)->Edit(), nullptr);
    EXPECT_EQ(menu->CurrentChild(), other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(released.isNull());
}

TEST_F(CmHistoryTest, AHistoryGoingAwayTakesItsWindowAlong)
{
    auto doomed = std::make_unique<TCmHistory>();
    // No data set is given: the window and its edit can be built from the field name alone.
    doomed->InputList()->addItem()->FieldName = QStringLiteral("NOME");
    const QPointer<TClsForm> window = doomed->CreateForm();
    const QPointer<TCmSpockCustom> edit = doomed->InputList()->at(0)->Edit();
    doomed.reset();
    // The destructor follows the same two stages as a release: the edit is gone at once, the
    // window after its deferred deletion.
    EXPECT_TRUE(edit.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
