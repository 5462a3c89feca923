#pragma once

#include <QtCore/QString>

#include <cstdint>

// Starts a program from its command line (Windows rules; "X.exe" names the Linux program X)
// and waits for its end. Answers the exit code, or all bits set when it cannot be started.
// The show mode has no meaning without windows and is accepted for the callers' sake.
std::uint32_t OrvRunAndWait(const QString &commandLine, std::uint16_t showMode = 1);

// Opens a web page in the default browser; an address without "http" gets "http://" first.
// When the page cannot be opened (no browser), a message names the address and the reason.
void OrvOpenURL(const QString &address);
