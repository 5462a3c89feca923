/*
 * Exercises an edit together with the label, panel, button and title line that go with it, inside
 * a small window built afresh for each fixture test. Companions are either made by the edit or
 * handed to it, and linking sets their place, look and focus control in one step. The last test
 * leaves the window aside and follows two edits that hook the same lookup dataset's open event,
 * checking that the hooks can come off in a different order from the one they went on in.
 */
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockDate.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/CmStaticField.h"
#include "CmLib/ui/edits/SpockLookUp.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryDataSet.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::ui::toQColor;

namespace {

// An edit of the layout and a second container; the companions come in each test.
class CompanionWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    TCmSpockEdit *edtCodigo = nullptr;
    TCmPanel *pnlOther = nullptr;

protected:
    // Fills in the two member pointers while the window is being created, so the tests can use
    // them as soon as Create returns.
    void CreateLayout() override
    {
        SetClientSize(400, 200);
        edtCodigo = Add<TCmSpockEdit>(this, QStringLiteral("edtCodigo"), QRect(60, 40, 80, 21));
        pnlOther = Add<TCmPanel>(this, QStringLiteral("pnlOther"), QRect(0, 150, 400, 50));
    }
};

class CmCompanionsTest : public ::testing::Test
{
protected:
    void SetUp() override { window.reset(TClsForm::Create<CompanionWindow>(nullptr)); }

    std::unique_ptr<CompanionWindow> window;
};

} // namespace

TEST_F(CmCompanionsTest, AnEditMadeInALayoutMakesNoLabelAndEditsGivenAParentLaterEachMakeOne)
{
    // An edit added by the layout gets no label of its own, as the layouts bring theirs. Both
    // edits below do get one: the first is given its window in the constructor, the second only
    // through setParent.
    EXPECT_EQ(window->edtCodigo->CmLabel(), nullptr);
    auto *first = new TCmSpockEdit(window.get());
    auto *second = new TCmSpockEdit;
    second->setParent(window.get());
    ASSERT_NE(first->CmLabel(), nullptr);
    ASSERT_NE(second->CmLabel(), nullptr);
    EXPECT_EQ(first->CmLabel()->objectName(), QStringLiteral("CmLabel1"));
    // The second name takes the next free number in the window, since CmLabel1 already belongs to
    // the first edit. The caption starts out as that name.
    EXPECT_EQ(second->CmLabel()->objectName(), QStringLiteral("CmLabel2"));
    EXPECT_EQ(second->CmLabel()->Caption(), QStringLiteral("CmLabel2"));
    EXPECT_EQ(second->CmLabel()->FocusControl(), second);
    EXPECT_EQ(second->CmLabel()->parentWidget(), window.get());
    EXPECT_TRUE(window->Components().contains(second->CmLabel()));
    // An edit with no window to own it makes none.
    QWidget plain;
    TCmSpockEdit outside(&plain);
    EXPECT_EQ(outside.CmLabel(), nullptr);
}

TEST_F(CmCompanionsTest, LinkedCompanionsArePlacedAroundTheEdit)
{
    TCmSpockEdit *edit = window->edtCodigo;
    auto *label = new TCmLabel(window.get());
    // Automatic sizing is switched off before the resize, so the label keeps 50 by 13 and the
    // expected position can be worked out from that height.
    label->SetAutoSize(false);
    label->resize(50, 13);
    auto *panel = new TCmPanel(window.get());
    auto *button = new TCmSpeedButton(window.get());
    edit->SetCmLabel(label);
    edit->SetCmPanel(panel);
    edit->SetCmSpeedButton(button);

    // The edit stands at (60, 40) and is 80 by 21. The label's top is 40 - 2 - 13 = 25, the
    // panel's left edge is 60 + 80 + 4 = 144, and the button's left edge is 60 - 2 - 21 = 37.
    EXPECT_EQ(label->geometry(), QRect(60, 25, 50, 13));   // above, 2 pixels apart
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), toQColor(clNavy));
    EXPECT_EQ(panel->geometry(), QRect(144, 40, 185, 21));  // right, 4 pixels apart, as high
    EXPECT_EQ(panel->FocusControl(), edit);
    EXPECT_EQ(panel->BevelOuter(), bvLowered);
    EXPECT_EQ(panel->BevelInner(), bvNone);
    EXPECT_EQ(panel->Alignment(), taLeftJustify);
    EXPECT_EQ(button->geometry(), QRect(37, 40, 21, 21));   // left, a square 2 pixels apart
    EXPECT_EQ(button->FocusControl(), edit);
    EXPECT_EQ(button->CmIcon(), bcBlack);
    EXPECT_EQ(button->Layout(), blGlyphRight);
    EXPECT_TRUE(button->Flat());
    EXPECT_TRUE(button->AutoSize());
    // The list drops down to the panel's right edge.
    EXPECT_EQ(edit->SpockList()->DropDownWidth(), 144 + 185 - 60);
}

TEST_F(CmCompanionsTest, ACompanionOnAnotherContainerIsRefusedAndTheOldLinkStays)
{
    TCmSpockEdit *edit = window->edtCodigo;
    auto *panel = new TCmPanel(window.get());
    // This panel's parent is pnlOther while the edit's parent is the window, so the edit's
    // coordinates would mean nothing to it. It is offered twice: once with no link in place, where
    // the link stays null, and once over a good link, which must survive.
    auto *elsewhere = new TCmPanel(window->pnlOther);
    edit->SetCmPanel(elsewhere);
    EXPECT_EQ(edit->CmPanel(), nullptr);
    edit->SetCmPanel(panel);
    edit->SetCmPanel(elsewhere);
    EXPECT_EQ(edit->CmPanel(), panel);
    // The refusal must leave no half link behind: the rejected panel does not point at the edit
    // either.
    EXPECT_EQ(elsewhere->FocusControl(), nullptr);
}

TEST_F(CmCompanionsTest, TheBindingTitlesTheLabelAndTheEditMakesItsPanelAndButtonOnRequest)
{
    orv::test::ClientTable data;
    auto *edit = new TCmSpockEdit(window.get());   // with its own label
    edit->SetDataSource(&data.source);
    edit->SetDataField(QStringLiteral("NOME"));
    // Binding replaces the caption the label got from its own name, CmLabel1, with the title that
    // goes with NOME.
    EXPECT_EQ(edit->CmLabel()->Caption(), QStringLiteral("Nome"));
    edit->CreateCmPanel();
    edit->CreateCmSpeedButton();
    EXPECT_EQ(edit->CmPanel()->objectName(), QStringLiteral("CmPanel1"));
    EXPECT_EQ(edit->CmPanel()->Caption(), QStringLiteral("CmPanel1"));
    EXPECT_EQ(edit->CmSpeedButton()->objectName(), QStringLiteral("CmSpeedButton1"));
    // The panel shows its generated name as caption, but the button made the same way starts
    // without text.
    EXPECT_EQ(edit->CmSpeedButton()->text(), QString());
    // A date edit makes no panel.
    auto *date = new TCmSpockDate(window.get());
    date->CreateCmPanel();
    EXPECT_EQ(date->CmPanel(), nullptr);
}

TEST_F(CmCompanionsTest, TheTitleLineGrowsTheEditByItsHeightAndShrinksItBack)
{
    TCmSpockEdit *edit = window->edtCodigo;
    TCmStaticField *title = edit->StaticField();
    // The label's height is fixed at 13 so that the sums below do not depend on the font: 21 + 13
    // = 34 when the title shows, and 21 again when it is hidden.
    title->Label()->resize(title->Label()->width(), 13);
    EXPECT_EQ(edit->height(), 21);
    title->SetVisible(true);
    EXPECT_EQ(edit->height(), 34);
    EXPECT_EQ(title->Label()->Caption(), QStringLiteral("edtCodigoTitle"));
    EXPECT_EQ(title->Label()->parentWidget(), edit);
    EXPECT_EQ(title->Label()->width(), edit->width());
    title->SetVisible(false);
    EXPECT_EQ(edit->height(), 21);
    EXPECT_TRUE(title->Label()->isHidden());

    // The title shows a field's text when bound.
    orv::test::ClientTable data;
    title->SetDataSource(&data.source);
    title->SetDataField(QStringLiteral("nome"));
    // The field name is given in lower case and read back in upper case, and the caption moves
    // from the default title to the record's value.
    EXPECT_EQ(title->DataField(), QStringLiteral("NOME"));
    EXPECT_EQ(title->Label()->Caption(), QStringLiteral("Maria"));
}

TEST(LookUpAfterOpenTest, EditsSharingALookupDatasetChainTheirRefreshAndLeaveTheDatasetsOwnEvent)
{
    // Declared before the window and the edits, so the dataset is still there when they are
    // destroyed and let go of it.
    orv::MemoryDataSet routes;
    routes.addField(QStringLiteral("CODIGO"), orv::FieldType::Integer);
    routes.addField(QStringLiteral("TITULO"), orv::FieldType::String, 40);
    int ownEvents = 0;
    // The dataset's own handler is in place before any edit hooks the event. Each later count
    // proves that the hooks still pass the call on to it.
    routes.AfterOpen = [&](orv::DataSet *) { ++ownEvents; };
    QWidget window;
    TCmPanel firstPanel(&window), secondPanel(&window);
    // Held by pointer so that this edit can be destroyed in the middle of the test, while the
    // window and the second edit live on.
    auto first = std::make_unique<TCmSpockEdit>(&window);
    TCmSpockEdit second(&window);
    for (auto [edit, panel] : {std::pair{first.get(), &firstPanel}, std::pair{&second, &secondPanel}}) {
        edit->SetEditKind(ekLookup);
        edit->SetCmPanel(panel);
        edit->SetLookUpKeyField(QStringLiteral("CODIGO"));
        edit->SetLookUpResultField(QStringLiteral("TITULO"));
        edit->SetLookUpDataSet(&routes);
        edit->SetText(QStringLiteral("7"));
    }
    routes.open();
    // The row with code 7 would match the text of both edits, but it is gone after the close. The
    // second opening finds no row, so the caption must be empty and not "Centro".
    routes.append();
    routes.fieldByName(QStringLiteral("CODIGO"))->setAsInteger(7);
    routes.fieldByName(QStringLiteral("TITULO"))->setAsString(QStringLiteral("Centro"));
    routes.post();
    routes.close();
    routes.open();   // a memory table opens empty: nothing to describe
    EXPECT_EQ(ownEvents, 2);
    EXPECT_EQ(secondPanel.Caption(), QString());

    // The first edit goes while the second's hook stands on its own: the chain still works.
    first.reset();
    // The second edit hooked the event after the first, so its hook may lead to one whose edit no
    // longer exists. The third opening must get past that and still reach the dataset's own
    // handler.
    routes.close();
    routes.open();
    EXPECT_EQ(ownEvents, 3);
    second.SetLookUpDataSet(nullptr);
    routes.close();
    routes.open();
    EXPECT_EQ(ownEvents, 4);
    // target returns null when the function holds something of another type. With both edits gone
    // from the dataset, the event must hold no lookup hook, yet the fourth opening was still
    // counted.
    EXPECT_FALSE(routes.AfterOpen.target<orv::ui::LookUpAfterOpenHook>());
}
