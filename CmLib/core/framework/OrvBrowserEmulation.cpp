/*
 * Tells the Windows web browser control which Internet Explorer behaviour to use for this program.
 * OrvSetBrowserEmulation reads the installed version from the registry, turns it into a mode
 * number and stores that under the program's file name. Registry failures never leave these
 * functions: an unknown version counts as 0, and a failed write changes nothing.
 */
#include "CmLib/core/framework/OrvBrowserEmulation.h"

#include "platform/registry/Registry.h"
#include "platform/registry/RegistryException.h"
#include "platform/rtl/StrConvert.h"

#include <QtCore/QFileInfo>

namespace {

// "11.0.9600" gives 11 and "11" gives 11; text that is no number gives 0.
int leadingNumber(const QString &version)
{
    const qsizetype dot = version.indexOf(u'.');
    const QString head = dot > 0 ? version.left(dot) : version;
    return orv::strToIntDef(head, 0);
}

} // namespace

int OrvIEVersion()
{
    orv::Registry registry(orv::Registry::RootKey::LocalMachine);
    if (!registry.openKeyReadOnly(QStringLiteral("\\Software\\Microsoft\\Internet Explorer")))
        return 0;
    try {
        // Internet Explorer 10 and 11 keep a "Version" that begins with 9, so "svcVersion" has to
        // be asked first.
        QString version = registry.readString(QStringLiteral("svcVersion")).trimmed();
        if (version.isEmpty())
            version = registry.readString(QStringLiteral("Version"));
        return version.isEmpty() ? 0 : leadingNumber(version);
    } catch (const orv::RegistryException &) {
        return 0;           // a value of another type is no version
    }
}

void OrvSetBrowserEmulation()
{
    orv::Registry registry;
    if (!registry.openKey(
            QStringLiteral("\\SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION"),
            true))
        return;
    try {
        registry.writeInteger(orv::browserEmulationValueName(), orv::browserEmulationMode(OrvIEVersion()));
    } catch (const orv::RegistryException &) {
        // Part of the start-up: a registry that cannot be written leaves the setting as it was.
    }
}

namespace orv {

int browserEmulationMode(int ieVersion)
{
    // Versions above 11 share its mode, 8 to 10 are multiplied (9 gives 9000), and anything lower,
    // 0 included, gets 7000.
    if (ieVersion >= 11)
        return 11000;
    if (ieVersion >= 8)
        return ieVersion * 1000;
    return 7000;
}

QString browserEmulationValueName()
{
    // The link leads to the running program's full path, of which the last part is kept:
    // "/opt/app/prog" gives "prog".
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName();
}

} // namespace orv
