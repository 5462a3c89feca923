#pragma once

#include <QtCore/QString>

namespace orv::ui {

enum class ModuleSwitchResult {
    Missing,          // the module's program is no longer in the folder: nothing was done
    BroughtForward,   // a running copy for this user restored its window
    Started,          // the program was started with the user's name
    NotStarted,       // the program could not be started
};

// Switches to the program of a module (a product-table row): a copy already running for this
// user is brought forward, otherwise the program in the folder is started, detached, with the
// user's name encoded for it as its one argument.
ModuleSwitchResult switchToModule(int moduleId, const QString &programFolder, const QString &userName);

} // namespace orv::ui
