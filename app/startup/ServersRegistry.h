#pragma once

#include <QtCore/QString>

// The values the desktop program keeps for the conduit under the current user's
// "\Software\OrvSolutions\Servers": its own folder (DIVA_RAR_UVOR), where the conduit finds
// connection.ini and Skrivo, and whether it registered the conduit (ORVPALM.DLL).
namespace ServersRegistry {

// Writes the program's folder, with its trailing delimiter.
void StoreProgramFolder(const QString &folder);
QString ProgramFolder();

bool IsConduitRegistered();
void SetConduitRegistered();

} // namespace ServersRegistry
