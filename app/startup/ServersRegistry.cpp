/*
 * Keeps two text values under one registry key, each access opening the key anew through write()
 * or read().
 */
#include "app/startup/ServersRegistry.h"

#include "platform/registry/Registry.h"

namespace {

const QString serversKey = QStringLiteral("\\Software\\OrvSolutions\\Servers");
const QString programFolderValue = QStringLiteral("DIVA_RAR_UVOR");
const QString conduitValue = QStringLiteral("ORVPALM.DLL");

void write(const QString &name, const QString &value)
{
    orv::Registry registry;
    registry.openKey(serversKey, true);
    registry.writeString(name, value);
}

QString read(const QString &name)
{
    orv::Registry registry;
    // A key that does not open reads as an empty string, so the conduit then counts as not
    // registered.
    return registry.openKeyReadOnly(serversKey) ? registry.readString(name) : QString();
}

} // namespace

void ServersRegistry::StoreProgramFolder(const QString &folder)
{
    // Readers can append a file name directly: "C:/Orv" is stored as "C:/Orv/", and "C:/Orv/"
    // stays as it is.
    write(programFolderValue, folder.endsWith(u'/') ? folder : folder + u'/');
}

QString ServersRegistry::ProgramFolder()
{
    return read(programFolderValue);
}

bool ServersRegistry::IsConduitRegistered()
{
    return read(conduitValue) == u"1";
}

void ServersRegistry::SetConduitRegistered()
{
    write(conduitValue, QStringLiteral("1"));
}
