/*
 * Registers the start-up steps that need widgets as a callback, and manages a splash window
 * through a pointer variable the caller owns. Closing empties that variable, so closing again or
 * updating through it does nothing to the window.
 */
#include "CmLib/ui/common/StartupWindowSteps.h"

#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/HintPause.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace orv::ui {

void installStartupWindowSteps()
{
    OrvSetStartupWindowSteps([] {
        TCmFocusController::Instance()->Activate(true);
        setHintHidePause(ApplicationHintHidePause);
    });
}

} // namespace orv::ui

void OrvShowSplash(QWidget *&window, const std::function<QWidget *()> &create)
{
    window = create();
    window->show();
    window->repaint();
    // The window system maps the window only from the event loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void OrvCloseSplash(QWidget *&window)
{
    if (window) {
        window->close();
        delete window;
        window = nullptr;
    }
    // Override cursors form a stack, so each one set needs its own restore until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void OrvUpdateIfAssigned(QWidget *window)
{
    if (window)
        window->repaint();
}
