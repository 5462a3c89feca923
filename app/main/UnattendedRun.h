#pragma once

#include <QtCore/QStringList>

// What lets the program run with nobody at the screen (tests, the round trip): a switch on
// the command line that puts every message box on the error output, answered with its
// default button, so that no question waits for a person.
namespace UnattendedRun {

inline constexpr char16_t ConsoleSwitch[] = u"--console";

// Takes the switch out of the arguments (the rest of the command line keeps its meaning)
// and, when it was there, installs the console message presenter. Whether it was there.
bool TakeConsoleSwitch(QStringList &arguments);

} // namespace UnattendedRun
