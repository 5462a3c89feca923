/*
 * Drives the list kind of TCmSpockEdit through key, mouse and focus events and checks the code in
 * the edit, the description in the panel and the state of the popup. An item such as "1 - CEP" is
 * split at the separator: the part before it is the code the edit holds, the part after it goes to
 * the panel. OrderingWindow puts button, edit and panel together, and the fixture opens it,
 * activates it and focuses the edit before a test starts. Two tests build bare edits instead, for
 * the searches and for a mapped field.
 */
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::test::press;
using orv::test::settle;

namespace {

const QStringList Ordering = {
    QStringLiteral("1 - CEP"), QStringLiteral("2 - Protocolo No."), QStringLiteral("3 - Razão Social/Nome"),
    QStringLiteral("4 - Emissão"), QStringLiteral("5 - Prazo Limite"), QStringLiteral("6 - Criado por"),
};

// An ordering selector as the workspace has it: the button, the list edit and its panel; and
// another edit to move to.
class OrderingWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    TCmSpeedButton *button = nullptr;
    TCmSpockEdit *ordering = nullptr;
    TCmPanel *description = nullptr;
    TCmSpockEdit *other = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(400, 200);
        button = Add<TCmSpeedButton>(this, QStringLiteral("btnOrdem"), QRect(10, 10, 21, 21));
        ordering = Add<TCmSpockEdit>(this, QStringLiteral("edtOrdem"), QRect(33, 10, 40, 21));
        description = Add<TCmPanel>(this, QStringLiteral("pnlOrdem"), QRect(77, 10, 200, 21));
        other = Add<TCmSpockEdit>(this, QStringLiteral("edtOutro"), QRect(33, 100, 80, 21));
    }
    void BindData() override
    {
        ordering->SetEditKind(ekList);
        ordering->SpockList()->SetItems(Ordering);
        ordering->SpockList()->SetSeparator(QStringLiteral(" - "));
        ordering->SetCmPanel(description);
        ordering->SetCmSpeedButton(button);
        button->SetFocusControl(ordering);
        ordering->SetText(QStringLiteral("1"));
    }
};

class CmSpockListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.reset(TClsForm::Create<OrderingWindow>(nullptr));
        list = window->ordering->SpockList();
        // Keys go to the focused widget of the active window, so a window that does not become
        // active stops the test here instead of failing at some later key press.
        ASSERT_TRUE(activate(window.get()));
        window->ordering->setFocus();
    }

    QWidget *popup() const { return QApplication::activePopupWidget(); }
    // Ctrl+Enter, and the platform shows the popup (the offscreen one activates it later, and
    // a popup closed before that would take the activation with it).
    void toggleList()
    {
        press(Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    QWidget *editSurface() const { return window->ordering->Surface()->widget(); }

    std::unique_ptr<OrderingWindow> window;
    TCmSpockList *list = nullptr;
};

} // namespace

TEST(CmSpockListCodesTest, ItemsAreFoundByTheirCodeAndValuesByTheirText)
{
    struct Case
    {
        QStringList items;
        QString separator;
        bool trim;
        TOrvListDataType type;
        QString text;
        // The row expected, counted from 0, or -1 when no item has the code. As text "02" differs
        // from "2"; as integer "01" equals "1" and gives 0.
        int index;
    };
    const QStringList twoItems = {QStringLiteral("1 - CEP"), QStringLiteral("2 - Protocolo No.")};
    const Case cases[] = {
        {twoItems, QStringLiteral(" - "), true, stString, QStringLiteral("2"), 1},
        {twoItems, QStringLiteral(" - "), true, stString, QStringLiteral("  2"), 1},
        {twoItems, QStringLiteral(" - "), false, stString, QStringLiteral("  2"), -1},
        {twoItems, QStringLiteral(" - "), true, stString, QStringLiteral("02"), -1},
        {twoItems, QStringLiteral(" - "), true, stInteger, QStringLiteral("01"), 0},
        {twoItems, QStringLiteral(" - "), true, stString, QStringLiteral("3"), -1},
        // An item without the separator has an empty code; a blank separator makes the whole
        // item the code.
        {{QStringLiteral("sem código"), QStringLiteral("1 - CEP")}, QStringLiteral(" - "), true, stString, QString(), 0},
        {{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral(" "), true, stString, QStringLiteral("B"), 1},
    };
    // One list serves all rows, so the loop sets the items, the separator, the trimming and the
    // type anew for each row; a property left out would keep the value of the row before.
    TCmSpockEdit edit;
    TCmSpockList *list = edit.SpockList();
    for (const Case &c : cases) {
        list->SetItems(c.items);
        list->SetSeparator(c.separator);
        list->SetTrimValue(c.trim);
        list->SetListDataType(c.type);
        EXPECT_EQ(list->IndexOfItem(c.text), c.index) << c.text.toStdString() << " in " << c.items.join(u'|').toStdString();
    }

    // Values are searched apart from the items, and as text without regard to case: "n" finds "N"
    // at 1. The map type set below is separate from the list type, and with stInteger "020" counts
    // as 20 and finds index 1.
    list->SetValues({QStringLiteral("S"), QStringLiteral("N")});
    EXPECT_EQ(list->IndexOfValue(QStringLiteral("n")), 1);
    list->SetValues({QStringLiteral("10"), QStringLiteral("20")});
    list->SetMapDataType(stInteger);
    EXPECT_EQ(list->IndexOfValue(QStringLiteral("020")), 1);
    EXPECT_EQ(list->IndexOfValue(QStringLiteral("30")), -1);
}

TEST_F(CmSpockListTest, TypingACodeShowsItsDescriptionInThePanel)
{
    EXPECT_EQ(window->description->Caption(), QStringLiteral("CEP"));
    window->ordering->Surface()->selectAll();
    orv::test::type(QStringLiteral(" 2"));   // leading blanks match while TrimValue is on
    EXPECT_EQ(window->description->Caption(), QStringLiteral("Protocolo No."));
    // This goes after what was typed before, giving " 29", a code no item has, so the panel is
    // emptied.
    orv::test::type(QStringLiteral("9"));
    EXPECT_EQ(window->description->Caption(), QString());
}

TEST_F(CmSpockListTest, CtrlEnterDropsTheListUnderTheEditWhichKeepsTheFocus)
{
    int dropDowns = 0;
    window->ordering->OnDropDown = [&](QObject *) { ++dropDowns; };
    window->ordering->SetText(QStringLiteral("3"));
    toggleList();
    ASSERT_TRUE(list->DroppedDown());
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(QApplication::focusWidget(), editSurface());
    // The edit is 21 high and the list starts 2 below it, hence 23. The width below runs from x 33
    // to the panel's right edge, 77 + 200 = 277, which makes 244.
    EXPECT_EQ(popup()->geometry().topLeft(), window->ordering->mapToGlobal(QPoint(0, 23)));
    // From the edit's left to the panel's right edge; two rows and the frame.
    EXPECT_EQ(popup()->width(), 244);
    EXPECT_EQ(popup()->height(), 43);
    EXPECT_EQ(list->ListBox()->ItemIndex(), 2);   // the item of the edit's text

    // The arrows show the next item in the edit; Enter takes it and the focus stays.
    press(Qt::Key_Down);
    EXPECT_TRUE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("4"));
    EXPECT_EQ(window->description->Caption(), QStringLiteral("Emissão"));
    press(Qt::Key_Return);
    settle();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("4"));
    EXPECT_EQ(QApplication::focusWidget(), editSurface());

    // Escape puts back the text from before; Ctrl+Enter on an open list closes it as it is.
    toggleList();
    // The list opened on code 4, so Up previews code 3; Escape then has to bring back both the
    // text and the description.
    press(Qt::Key_Up);
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("3"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("4"));
    EXPECT_EQ(window->description->Caption(), QStringLiteral("Emissão"));
    toggleList();
    press(Qt::Key_Down);
    toggleList();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("5"));
}

TEST_F(CmSpockListTest, LeavingTheOpenListTakesItsSelectedItem)
{
    int closeUps = 0;
    // The handler counts first and then throws. The checks after it hold only if the exception
    // stays within the close: the list is closed, the text is taken, and the next close calls the
    // handler again.
    window->ordering->OnCloseUp = [&](QObject *) {
        ++closeUps;
        throw std::runtime_error("ignored");
    };
    // A real move of the focus to another control.
    toggleList();
    list->ListBox()->SetItemIndex(1);
    window->other->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("2"));
    EXPECT_EQ(closeUps, 1);

    // A press outside the list closes it (Qt's popups do): the item is taken too.
    window->ordering->setFocus();
    toggleList();
    list->ListBox()->SetItemIndex(5);
    // The point is relative to the popup: 20 to the left of its edge, and so outside it whatever
    // the height of the list.
    QTest::mouseClick(popup(), Qt::LeftButton, {}, QPoint(-20, 100));
    settle();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("6"));
    EXPECT_EQ(window->description->Caption(), QStringLiteral("Criado por"));
    EXPECT_EQ(closeUps, 2);
}

TEST_F(CmSpockListTest, ThePointerSelectsAndAReleaseInTheListTakesTheItem)
{
    toggleList();
    // The height is set while the list is open, so it is closed and opened again before the rows
    // are used; the close in between takes the item already in the edit and leaves the text "1".
    list->SetHeight(200);   // all rows in sight for the pointer
    toggleList();
    EXPECT_EQ(QApplication::focusWidget(), editSurface());
    toggleList();
    QWidget *rows = list->ListBox()->viewport();
    const QPoint third = list->ListBox()->visualItemRect(list->ListBox()->item(2)).center();
    QTest::mouseMove(rows, third);
    EXPECT_EQ(list->ListBox()->ItemIndex(), 2);
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("1"));   // not taken yet
    QTest::mouseClick(rows, Qt::LeftButton, {}, third);
    settle();
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("3"));
}

TEST_F(CmSpockListTest, TheSpeedButtonOpensTheListAndClosesItAgain)
{
    // click() raises the button's signals without a mouse event, so the second one meets a list
    // that is still open and tests the button's own closing, not the popup's reaction to a press
    // outside.
    window->button->click();
    settle();
    EXPECT_TRUE(list->DroppedDown());
    window->button->click();
    settle();
    EXPECT_FALSE(list->DroppedDown());
}

TEST_F(CmSpockListTest, AnEmptyListOpensEmptyAndEnterClosesItWithoutChangingTheText)
{
    list->SetItems({});
    toggleList();
    ASSERT_TRUE(list->DroppedDown());
    EXPECT_EQ(list->ListBox()->count(), 0);
    EXPECT_EQ(popup()->height(), 4);
    // Enter with no selected item still closes the list, but has no code to write, so "1" stays.
    press(Qt::Key_Return);
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(window->ordering->Text(), QStringLiteral("1"));
}

TEST(CmSpockListMappedTest, AMappedListShowsTheItemOfTheFieldsValueAndWritesTheValueOfTheChosenItem)
{
    orv::test::ClientTable data;
    QStringList errors;
    orv::ui::Application::SetExceptionHandler([&](QObject *, const std::exception &e) { errors << e.what(); });
    // The controls below are local objects with window as their parent, so window is declared
    // first: they are destroyed before it and leave its list of children. In the other order
    // window would try to delete objects that are not on the heap.
    QWidget window;
    TCmPanel panel(&window);
    TCmSpockEdit status(&window);
    TCmSpockEdit other(&window);
    other.move(0, 40);
    status.SetEditKind(ekList);
    status.SetCmPanel(&panel);
    status.SpockList()->SetItems({QStringLiteral("1 - Ativo"), QStringLiteral("2 - Inativo")});
    status.SpockList()->SetSeparator(QStringLiteral(" - "));
    // Values and items match by index: 7 belongs to "1 - Ativo" and 9 to "2 - Inativo". The
    // field's 7 is thus shown as code 1, and choosing code 2 writes 9.
    status.SpockList()->SetValues({QStringLiteral("7"), QStringLiteral("9")});
    status.SpockList()->SetMapValues(true);
    status.SpockList()->SetMapDataType(stInteger);
    status.SetDataSource(&data.source);
    status.SetDataField(QStringLiteral("CODIGO"));
    EXPECT_EQ(status.Text(), QStringLiteral("1"));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Ativo"));
    ASSERT_TRUE(activate(&window));

    status.setFocus();
    press(Qt::Key_Return, Qt::ControlModifier);
    settle();
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    other.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(data.field("CODIGO")->asInteger(), 9);

    // A code outside the list keeps its text and is refused aloud.
    int updateErrors = 0;
    status.OnUpdateError = [&](QObject *) { ++updateErrors; };
    status.setFocus();
    status.Surface()->selectAll();
    orv::test::type(QStringLiteral("5"));
    other.setFocus(Qt::TabFocusReason);
    settle();
    // Code 5 has no item and therefore no value to write: OnUpdateError runs once, the exception
    // reaches the handler once, and the field keeps 9.
    EXPECT_EQ(status.Text(), QStringLiteral("5"));
    EXPECT_EQ(updateErrors, 1);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(data.field("CODIGO")->asInteger(), 9);
    // An empty handler takes the place of the one that refers to errors, a local that ends with
    // this test.
    orv::ui::Application::SetExceptionHandler({});
}
