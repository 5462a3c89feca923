#pragma once

namespace orv {

// Before a program that shows windows (or hosts a library that may) makes its
// QApplication: without a display to show them on it draws offscreen, instead of failing
// to start. A platform chosen in the environment is kept.
void useOffscreenWithoutDisplay();

} // namespace orv
