#pragma once

// What lets the program run with nobody at the screen (tests, the round trip): a switch on
// the command line that puts every message box on the error output, answered with its
// default button, so that no question waits for a person.
namespace UnattendedRun {

inline constexpr char ConsoleSwitch[] = "--console";

// Takes the switch out of the command line before the application object reads it (the rest
// keeps its meaning: the first argument is still the encoded user name) and, when it was
// there, installs the console message presenter. Whether it was there.
bool TakeConsoleSwitch(int &argc, char **argv);

} // namespace UnattendedRun
