/*
 * Loads the Install Aide library from the given folder and looks up its functions by name. The
 * header's calls go straight through the pointers set here, so load must have returned true before
 * any of them is made.
 */
#include "tolvex/InstallAide.h"

#include "platform/process/PlatformFileName.h"

namespace {

// F is taken from the member passed in, so the cast follows the signature declared in the header.
template <typename F>
bool bind(QLibrary &library, const char *name, F &fn)
{
    fn = reinterpret_cast<F>(library.resolve(name));
    return fn != nullptr;
}

} // namespace

bool InstallAide::load(const QString &programFolder)
{
    // Instaide.dll; its file is lower case here.
    m_library.setFileName(orv::platformFileName(QString(programFolder + QStringLiteral("/instaide.dll"))));
    if (!m_library.load())
        return false;
    return bind(m_library, "PltGetUserCount", m_getUserCount)
        && bind(m_library, "PltGetUser", m_getUser)
        && bind(m_library, "PltInstallFile", m_installFile)
        && bind(m_library, "PlmSlotInstallFile", m_slotInstallFile)
        && bind(m_library, "PlmGetUserIDFromName", m_userIdFromName);
}
