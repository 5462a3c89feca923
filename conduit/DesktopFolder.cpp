#include "conduit/DesktopFolder.h"

#include "platform/registry/Registry.h"

namespace orv::voda {

QString desktopFolder()
{
    Registry registry;
    if (!registry.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true))
        return {};
    QString folder = registry.readString(QStringLiteral("DIVA_RAR_UVOR"));
    // Written the Windows way it may end with a backslash.
    if (folder.endsWith(u'\\'))
        folder.chop(1), folder += u'/';
    return folder;
}

} // namespace orv::voda
