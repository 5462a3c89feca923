#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/common/ControlAlign.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using orv::ui::ControlAlign;

TEST(ControlAlignTest, AlignedControlsTakeTheirSidesInTheOrderOfTheirPositions)
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();   // a hidden widget hears of its new size only when shown
    auto *status = new QWidget(&parent);
    status->setGeometry(0, 184, 300, 16);
    auto *separator = new QWidget(&parent);
    separator->setGeometry(0, 182, 300, 2);
    auto *client = new QWidget(&parent);
    auto *left = new QWidget(&parent);
    left->setGeometry(0, 0, 50, 10);
    auto *top = new QWidget(&parent);
    top->setGeometry(0, 0, 10, 30);
    ControlAlign::setAlign(client, alClient);
    ControlAlign::setAlign(separator, alBottom);
    ControlAlign::setAlign(status, alBottom);
    ControlAlign::setAlign(left, alLeft);
    ControlAlign::setAlign(top, alTop);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 30));
    EXPECT_EQ(status->geometry(), QRect(0, 184, 300, 16));
    EXPECT_EQ(separator->geometry(), QRect(0, 182, 300, 2));
    EXPECT_EQ(left->geometry(), QRect(0, 30, 50, 152));
    EXPECT_EQ(client->geometry(), QRect(50, 30, 250, 152));

    parent.resize(400, 300);
    EXPECT_EQ(status->geometry(), QRect(0, 284, 400, 16));
    EXPECT_EQ(client->geometry(), QRect(50, 30, 350, 252));
    status->hide();
    EXPECT_EQ(separator->geometry(), QRect(0, 298, 400, 2));

    // A control that only changes its size keeps its rank among its side's controls (a menu
    // bar and a toolbar under it, both at the top).
    auto *second = new QWidget(&parent);
    second->setGeometry(0, 30, 10, 20);
    second->show();
    ControlAlign::setAlign(second, alTop);
    second->resize(10, 24);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 30));
    EXPECT_EQ(second->geometry(), QRect(0, 30, 400, 24));
}

TEST(ControlAlignTest, AnchoredControlsKeepTheirDistanceToTheAnchoredEdges)
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    auto *right = new QWidget(&parent);
    right->setGeometry(200, 10, 80, 20);     // 20 from the right edge
    auto *stretched = new QWidget(&parent);
    stretched->setGeometry(10, 50, 280, 100);
    auto *fixed = new QWidget(&parent);
    fixed->setGeometry(10, 10, 50, 20);
    ControlAlign::setAnchors(right, {akTop, akRight});
    ControlAlign::setAnchors(stretched, {akLeft, akTop, akRight, akBottom});
    parent.resize(400, 250);
    EXPECT_EQ(right->geometry(), QRect(300, 10, 80, 20));
    EXPECT_EQ(stretched->geometry(), QRect(10, 50, 380, 150));
    EXPECT_EQ(fixed->geometry(), QRect(10, 10, 50, 20));
    // Moved by code, it keeps its new place from then on.
    right->move(250, 10);
    parent.resize(300, 250);
    EXPECT_EQ(right->geometry(), QRect(150, 10, 80, 20));
}

namespace {

// A window playing its stored layout: alignment waits until the layout is read.
class LayoutWindow : public QWidget, public orv::ui::ComponentOwner
{
public:
    bool loading = true;
    bool Loading() const override { return loading; }
    QList<QObject *> Components() const override { return {}; }
    void InsertComponent(QObject *) override {}
};

} // namespace

TEST(ControlAlignTest, ShowingTheWindowKeepsTheOrderOfItsBottomControls)
{
    // The children of a window laid out hidden announce their sizes and their showing only
    // when it first shows; that must not move the last of them to the edge.
    LayoutWindow window;
    window.resize(300, 200);
    auto *status = new QWidget(&window);
    status->setGeometry(0, 184, 300, 16);
    ControlAlign::setAlign(status, alBottom);
    auto *buttons = new QWidget(&window);
    buttons->setGeometry(0, 158, 300, 26);
    ControlAlign::setAlign(buttons, alBottom);
    window.loading = false;
    ControlAlign::realignAll(&window);
    window.show();
    EXPECT_EQ(status->geometry(), QRect(0, 184, 300, 16));
    EXPECT_EQ(buttons->geometry(), QRect(0, 158, 300, 26));
    status->hide();
    EXPECT_EQ(buttons->geometry(), QRect(0, 174, 300, 26));
    status->show();
    EXPECT_EQ(status->geometry(), QRect(0, 184, 300, 16));   // shown again: it goes first
    EXPECT_EQ(buttons->geometry(), QRect(0, 158, 300, 26));
}
