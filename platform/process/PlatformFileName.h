#pragma once

#include <QtCore/QString>

namespace orv {

// The Linux name of a file that the system names the Windows way: a program "X.exe" is "X",
// a library "X.dll" is "libX.so"; the folder part stays, other names are left alone.
// ("Tolvex.exe" gives "Tolvex", "/opt/zaza/OrvVoda.dll" gives "/opt/zaza/libOrvVoda.so".)
QString platformFileName(QStringView windowsName);

} // namespace orv
