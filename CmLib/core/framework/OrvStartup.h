#pragma once

#include <functional>

// Puts the process on Brazilian formats and Portuguese month and day names, fills the product
// table and sets the browser emulation. Qt's locale is the main's own first step
// (orv::useBrazilianLocale): this runs with the application object and Qt's threads there, and
// leaves the environment they read alone. The window steps (the focus controller, the hint
// pause) belong to the user-interface library, which hands them over through
// OrvSetStartupWindowSteps before the main block calls this; they run first.
void OrvStartup();

void OrvSetStartupWindowSteps(std::function<void()> steps);
