#pragma once

#include <QtCore/QString>

#include <functional>

namespace orv {

// What a program notes for a technician and not for the user: the words of an outside tool
// behind a message in the user's words. The main data module makes its error log
// (Log/EXCEPTION) the program's log while it lives; before and after, the error output.
using ProgramLog = std::function<void(const QString &text)>;

// Installs the program's log (none: the error output again); answers the one it replaces.
ProgramLog installProgramLog(ProgramLog log);
void writeProgramLog(const QString &text);

} // namespace orv
