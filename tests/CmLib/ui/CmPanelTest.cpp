/*
 * Tests the panel that shows a description beside an edit. Linked to an edit, it follows the
 * edit's focus, position and enabled state; bound to a field, it shows the field's text instead of
 * its caption. The drawing and pointer tests use a panel without a window and check pixels of a
 * grabbed image or events sent by hand.
 */
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtGui/QEnterEvent>

#include <gtest/gtest.h>

#include <memory>

using orv::test::activate;
using orv::ui::toQColor;

namespace {

// Two edits; a description panel beside the first.
class PanelWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    TCmSpockEdit *first = nullptr;
    TCmSpockEdit *second = nullptr;
    TCmPanel *description = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(400, 120);
        first = Add<TCmSpockEdit>(this, QStringLiteral("edtFirst"), QRect(40, 20, 60, 21));
        description = Add<TCmPanel>(this, QStringLiteral("pnlFirst"), QRect(104, 20, 200, 21));
        second = Add<TCmSpockEdit>(this, QStringLiteral("edtSecond"), QRect(40, 60, 60, 21));
        // The link is made from the panel's side only, so the first edit does not yet know the
        // panel as its companion. The test that frees the edit adds the other side itself.
        description->SetFocusControl(first);
    }
};

// Reads the colour from the palette, so the focus tests need no painting.
QColor panelColor(const TCmPanel *panel)
{
    return panel->palette().color(QPalette::Window);
}

class CmPanelTest : public ::testing::Test
{
protected:
    void SetUp() override { window.reset(TClsForm::Create<PanelWindow>(nullptr)); }

    std::unique_ptr<PanelWindow> window;
};

} // namespace

TEST_F(CmPanelTest, ALinkedPanelTakesItsFocusColoursWhileTheEditHoldsTheFocusAndFollowsIt)
{
    TCmPanel *panel = window->description;
    ASSERT_TRUE(activate(window.get()));
    // The focus starts on the other edit, which gives the resting colour to compare with before
    // the first edit is entered.
    window->second->setFocus();
    EXPECT_EQ(panelColor(panel), toQColor(clBtnFace));
    window->first->setFocus();
    EXPECT_EQ(panelColor(panel), toQColor(cl3DLight));
    EXPECT_EQ(panel->FontColor(), clWindowText);
    // The window losing the focus for a while ends no visit.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(window->first->Surface()->widget(), &away);
    EXPECT_EQ(panelColor(panel), toQColor(cl3DLight));
    window->second->setFocus();
    EXPECT_EQ(panelColor(panel), toQColor(clBtnFace));

    // The edit moves from (40, 20) to (50, 30), so the panel goes from (104, 20) to (114, 30).
    window->first->move(50, 30);
    EXPECT_EQ(panel->pos(), QPoint(114, 30));
    window->first->setEnabled(false);
    EXPECT_FALSE(panel->isEnabled());
    window->first->setEnabled(true);
    EXPECT_TRUE(panel->isEnabled());
}

TEST_F(CmPanelTest, LinkingThePanelToAnotherControlFreesTheFirstEdit)
{
    TCmPanel *panel = window->description;
    // Completes the link from the edit's side, so there is something to clear when the panel is
    // pointed at the second edit.
    window->first->SetCmPanel(panel);
    ASSERT_EQ(window->first->CmPanel(), panel);
    panel->SetFocusControl(window->second);
    EXPECT_EQ(window->first->CmPanel(), nullptr);
    window->second->move(40, 70);   // only the new control is followed
    window->first->move(10, 10);
    EXPECT_EQ(panel->FocusControl(), window->second);
}

TEST_F(CmPanelTest, ABoundPanelShowsItsFieldAndStartsEmptyUntilTheDatasetOpens)
{
    orv::test::ClientTable data;
    TCmPanel panel;
    panel.SetCaption(QStringLiteral("Painel"));
    panel.SetDataSource(&data.source);
    panel.SetDataField(QStringLiteral("nome"));
    EXPECT_EQ(panel.DataField(), QStringLiteral("NOME"));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Maria"));
    data.table.edit();
    // The value is only set, not posted, and the panel must show it already.
    data.field("NOME")->setAsString(QStringLiteral("Joana"));
    EXPECT_EQ(panel.Caption(), QStringLiteral("Joana"));

    // With the dataset closed there is no value to show. After Loaded the caption given earlier
    // must be gone, so that no design text appears before the data does.
    data.table.close();
    TCmPanel closed;
    closed.SetCaption(QStringLiteral("Painel"));
    closed.SetDataSource(&data.source);
    closed.SetDataField(QStringLiteral("NOME"));
    closed.Loaded();
    EXPECT_EQ(closed.Caption(), QString());
}

TEST_F(CmPanelTest, APictureIsDrawnAtTheCornerInsideALightFrame)
{
    TCmPanel panel;
    panel.resize(60, 40);
    // The bevel is switched off so that the edge pixels cannot come from it. The grab without a
    // picture confirms that the frame colour is absent until a picture is set.
    panel.SetBevelOuter(bvNone);
    QPixmap picture(10, 10);
    picture.fill(Qt::red);
    const QColor frame(199, 207, 220);
    const QImage plain = panel.grab().toImage();
    EXPECT_NE(plain.pixelColor(30, 0), frame);
    panel.SetPicture(picture);
    const QImage image = panel.grab().toImage();
    // The picture covers pixels 0 to 9 each way, so (5, 5) lies inside it. In a panel of 60 by 40
    // the last column is 59 and the last row 39, which is where the frame is looked for, while the
    // centre keeps the face colour.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(30, 0), frame);
    EXPECT_EQ(image.pixelColor(59, 20), frame);
    EXPECT_EQ(image.pixelColor(30, 39), frame);
    EXPECT_EQ(image.pixelColor(30, 20), toQColor(clBtnFace));
}

TEST_F(CmPanelTest, ThePointerEnteringAndLeavingIsReported)
{
    TCmPanel panel;
    QStringList seen;
    // A question mark is added when the sender is not the panel, so one list comparison checks the
    // order, the count and the sender together.
    panel.OnMouseEnter = [&](QObject *sender) { seen << QStringLiteral("enter") + (sender == &panel ? "" : "?"); };
    panel.OnMouseLeave = [&](QObject *sender) { seen << QStringLiteral("leave") + (sender == &panel ? "" : "?"); };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&panel, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&panel, &leave);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("enter"), QStringLiteral("leave")}));
}
