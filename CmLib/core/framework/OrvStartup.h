#pragma once

#include <functional>

// Puts the process on Brazilian formats and Portuguese month and day names, fills the product
// table and sets the browser emulation. The window steps (the focus controller, the hint
// pause) belong to the user-interface library, which hands them over through
// OrvSetStartupWindowSteps before the main block calls this; they run first.
void OrvStartup();

void OrvSetStartupWindowSteps(std::function<void()> steps);
