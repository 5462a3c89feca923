#pragma once

#include <QtCore/QString>

// The major version of the installed Internet Explorer as the local machine's registry tells
// it ("svcVersion", else "Version", under \Software\Microsoft\Internet Explorer); 0 when none.
int OrvIEVersion();

// Stores the browser emulation mode for this program (11000, 10000, 9000, 8000 or 7000 by
// that version) as the current user's FEATURE_BROWSER_EMULATION value named after the
// program's file. Nothing is written when the key cannot be opened.
void OrvSetBrowserEmulation();

namespace orv {
// The mode for a version, and the program file name the value is named after.
int browserEmulationMode(int ieVersion);
QString browserEmulationValueName();
} // namespace orv
