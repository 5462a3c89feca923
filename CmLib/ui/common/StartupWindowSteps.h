#pragma once

#include <functional>

class QWidget;

namespace orv::ui {

// How long a hint stays visible in the programs of the family (100 seconds).
constexpr int ApplicationHintHidePause = 100000;

// Hands the start-up routine (OrvStartup) the steps that need widgets: the focus controller
// switched on and the hint pause. The main block calls this before OrvStartup.
void installStartupWindowSteps();

} // namespace orv::ui

// Creates the splash window (owned by the application), keeps it in the variable, shows it
// and paints it at once.
void OrvShowSplash(QWidget *&window, const std::function<QWidget *()> &create);
template <class T>
void OrvShowSplash(QWidget *&window)
{
    OrvShowSplash(window, [] { return new T(nullptr); });
}
// Closes and frees the window, empties the variable and gives the screen its default cursor.
void OrvCloseSplash(QWidget *&window);
// Repaints the window or control at once when there is one.
void OrvUpdateIfAssigned(QWidget *window);
