#pragma once

#include <QtCore/QObject>

namespace orv::ui {

// The one keyboard path of the program: an application event filter through which a key
// press aimed at the focused control of a window of the library passes before the control
// sees it (keys aimed elsewhere, such as at message boxes and Qt's own dialogs, go their own
// way). In order:
//
//   key press ──► focus controller (arrow on a button: post 1527 to the window)
//             ──► hot keys (a registered key goes to its target as message 786; stop)
//             ──► dialog key, when the control does not take the key itself (Enter, Escape,
//                 arrows): the window's default and cancel buttons, arrows between buttons
//                 (taken: stop)
//             ──► the window's KeyDown (Enter, Up/Down, page turning; handled: stop)
//             ──► the control's own handlers, and its listeners in the order they were added
class KeyboardPath : public QObject
{
    Q_OBJECT

public:
    // Installs the path on the application object (once).
    static void install();

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace orv::ui
