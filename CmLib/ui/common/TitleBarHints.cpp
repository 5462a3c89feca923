/*
 * Turns a border style and a set of border icons into Qt window flags, and swaps them into a
 * window's existing flags. The system menu decides first: without it the other icons have no
 * effect.
 */
#include "CmLib/ui/common/TitleBarHints.h"

#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

constexpr Qt::WindowFlags kButtonHints = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                         | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                         | Qt::WindowContextHelpButtonHint;

bool hasSizeButtons(TFormBorderStyle style)
{
    return style == bsSingle || style == bsSizeable || style == bsNone;
}

} // namespace

Qt::WindowFlags titleBarHints(TFormBorderStyle style, TBorderIcons icons)
{
    // Customized: the window system adds no button of its own choice.
    Qt::WindowFlags hints = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (!icons.contains(biSystemMenu))
        return hints;
    hints |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (hasSizeButtons(style) && icons.contains(biMinimize))
        hints |= Qt::WindowMinimizeButtonHint;
    if (hasSizeButtons(style) && icons.contains(biMaximize))
        hints |= Qt::WindowMaximizeButtonHint;
    return hints;
}

void setTitleBarHints(QWidget *window, TFormBorderStyle style, TBorderIcons icons)
{
    // The old button flags are cleared first; otherwise a maximize button from an earlier style
    // would survive the merge.
    const Qt::WindowFlags kept = window->windowFlags() & ~(kButtonHints | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Qt hides a visible window when its flags change, so it has to be shown again afterwards.
    window->setWindowFlags(kept | titleBarHints(style, icons));
}

} // namespace orv::ui
