#include "CmLib/ui/common/TitleBarHints.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using orv::ui::setTitleBarHints;
using orv::ui::titleBarHints;

namespace {

struct Buttons
{
    bool close = false;
    bool minimize = false;
    bool maximize = false;
    bool operator==(const Buttons &) const = default;
};

Buttons buttonsOf(Qt::WindowFlags hints)
{
    return {hints.testFlags(Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
            hints.testFlag(Qt::WindowMinimizeButtonHint), hints.testFlag(Qt::WindowMaximizeButtonHint)};
}

void PrintTo(const Buttons &b, std::ostream *os)
{
    *os << "close=" << b.close << " minimize=" << b.minimize << " maximize=" << b.maximize;
}

} // namespace

// What a window's border style and border icons put on its title bar: no system menu, no
// button at all; a dialog or tool-window border, the close box at most.
TEST(TitleBarHintsTest, TheBorderIconsAndStyleGiveTheButtons)
{
    struct Case
    {
        TFormBorderStyle style;
        TBorderIcons icons;
        Buttons buttons;
    };
    const Case cases[] = {
        {bsSingle, {biSystemMenu, biMinimize, biMaximize}, {true, true, true}},
        {bsSizeable, {biSystemMenu, biMaximize}, {true, false, true}},
        {bsSingle, {biSystemMenu, biMinimize}, {true, true, false}},
        {bsSingle, {biSystemMenu}, {true, false, false}},
        {bsDialog, {biSystemMenu}, {true, false, false}},
        {bsDialog, {biSystemMenu, biMinimize, biMaximize}, {true, false, false}},
        {bsToolWindow, {biSystemMenu, biMinimize, biMaximize}, {true, false, false}},
        {bsSizeToolWin, {biSystemMenu, biMinimize, biMaximize}, {true, false, false}},
        {bsSingle, {biMinimize, biMaximize}, {false, false, false}},
        {bsDialog, {}, {false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << ", icons " << c.icons.bits());
        const Qt::WindowFlags hints = titleBarHints(c.style, c.icons);
        // Customized, or the window system would add buttons of its own choice.
        EXPECT_TRUE(hints.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
        EXPECT_EQ(buttonsOf(hints), c.buttons);
        // The system menu and the close box come together.
        EXPECT_EQ(hints.testFlag(Qt::WindowSystemMenuHint), hints.testFlag(Qt::WindowCloseButtonHint));
    }
}

// A window given its buttons keeps its type and its other hints, and loses the buttons it had.
TEST(TitleBarHintsTest, AWindowKeepsItsTypeAndOtherHints)
{
    QWidget window(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint);
    setTitleBarHints(&window, bsDialog, {biSystemMenu});
    EXPECT_EQ(window.windowType(), Qt::Dialog);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(buttonsOf(window.windowFlags()), (Buttons{true, false, false}));
}
