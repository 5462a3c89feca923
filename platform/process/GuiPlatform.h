#pragma once

namespace orv {

// Whether a graphical display is at hand for the platform Qt will use (QT_QPA_PLATFORM; the
// X display by default): an X display named by DISPLAY whose local socket exists (a remote
// one is taken on trust), a Wayland display, or a platform that needs none (offscreen).
// Without one Qt ends the program (SIGABRT) while it makes the application object.
bool hasDisplay();

// Before a program that shows windows (or hosts a library that may) makes its
// QApplication: without a display to show them on it draws offscreen, instead of failing
// to start. A platform chosen in the environment is kept.
void useOffscreenWithoutDisplay();

// Whether the calling thread is the application's (the one of its event loop and windows).
bool onApplicationThread();

} // namespace orv
