#pragma once

#include "CmLib/ui/common/CmTypes.h"

#include <QtCore/Qt>

class QWidget;

namespace orv::ui {

// The buttons of a window's title bar, from the border style and border icons its layout
// gives, as the window system is asked for them. Without the system menu a window has no
// button at all, not even the close box; the minimize and maximize buttons belong to single,
// sizeable and borderless windows only (a dialog or tool-window border shows at most the close
// box). Whether a window manager draws exactly these is its own choice.
Qt::WindowFlags titleBarHints(TFormBorderStyle style, TBorderIcons icons);

// Gives a window those buttons, keeping its type and its other flags.
void setTitleBarHints(QWidget *window, TFormBorderStyle style, TBorderIcons icons);

} // namespace orv::ui
