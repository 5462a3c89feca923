#pragma once

#include <QtCore/QString>

// Without a display Qt ends the program (SIGABRT) while it makes the application object, so
// the program looks for one first and says so in words a user understands.
namespace DisplayCheck {

// Whether a graphical display is at hand for the platform Qt will use (QT_QPA_PLATFORM; the
// X display by default): an X display named by DISPLAY whose local socket exists, a Wayland
// display, or a platform that needs none (offscreen, for instance).
bool HasDisplay();

QString NoDisplayMessage();

} // namespace DisplayCheck
