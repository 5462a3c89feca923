#pragma once

#include <QtCore/QString>

namespace orv::voda {

// The desktop program's folder, where the conduit finds connection.ini and Skrivo and keeps
// its work folders: the value DIVA_RAR_UVOR the desktop program writes under the current
// user's \Software\OrvSolutions\Servers, read afresh on every call. It ends with a
// separator, so a file's path is the folder and the name written after it; empty (the
// current folder) when the key or the value is missing.
QString desktopFolder();

} // namespace orv::voda
