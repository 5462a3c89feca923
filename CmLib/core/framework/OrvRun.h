#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <functional>

// Starts a program from its command line (Windows rules; "X.exe" names the Linux program X)
// and waits for its end. Answers the exit code, or all bits set when it cannot be started.
// The show mode has no meaning without windows and is accepted for the callers' sake.
std::uint32_t OrvRunAndWait(const QString &commandLine, std::uint16_t showMode = 1);

// Opens a web page in the default browser; an address without "http" gets "http://" first.
// When the page cannot be opened (no browser), a message names the address and the reason.
// One try at a time for an address: until the desktop has answered, or OrvOpenURLAnswerWait
// has passed without its answer, opening it again starts nothing. `settled` is told once the
// try is no longer under way, before a message that it failed; at once when it starts
// nothing, or off the application's thread, where no answer is heard.
void OrvOpenURL(const QString &address, std::function<void()> settled = {});

// How long a try stays under way without the desktop's answer: xdg-open took up to 20 s to
// give up on a loaded machine, and stays as long as a browser it started itself.
constexpr int OrvOpenURLAnswerWait = 20000;
