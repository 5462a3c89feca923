// The user-data library: the HotSync users of this computer (the users file) and the
// folder the Zaza Desktop software is installed in (the folder of this library).

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/Unsupported.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QFileInfo>

#include <dlfcn.h>

using orv::zaza::DesktopState;

namespace {

// dladdr, given an address inside this library, reports the file the library was loaded from. For
// /opt/zaza/userdata.so the result is /opt/zaza/, with the closing slash a caller needs to append
// a file name. If the lookup fails the result is an empty string, without a slash.
QString ownFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownFolder), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/';
}

// What the three lookups by id or by name return when no user matches.
constexpr int32_t kNoUser = -553;

} // namespace

extern "C" {

uint16_t UmGetUserCount(void)
{
    return orv::zaza::guarded("UmGetUserCount", [] { return uint16_t(DesktopState::users().size()); });
}

int32_t UmGetUserID(uint16_t index, uint32_t *userId)
{
    return orv::zaza::guarded("UmGetUserID", [&]() -> int32_t {
        const auto users = DesktopState::users();
        // With two users, indexes 0 and 1 pass and 2 is refused. The test and the read below use
        // the same local list, so they cannot disagree about its length.
        if (index >= users.size())
            return ZAZA_ERR_PLT_USER_INDEX;
        if (!userId)
            return -516;
        *userId = users[index].id;
        return ZAZA_OK;
    });
}

int32_t UmGetUserName(uint32_t userId, char *buffer, uint16_t *size)
{
    return orv::zaza::guarded("UmGetUserName", [&]() -> int32_t {
        const auto user = DesktopState::userById(userId);
        if (!user)
            return kNoUser;
        if (!size)
            return -516;
        // A *size of 20 passes 21 on, so the buffer has to hold one byte more than *size says. The
        // sum is made in int: 65535 gives 65536, not 0. *size is only read, so the caller does not
        // learn the length from it.
        return orv::zaza::copyToBuffer(user->name, buffer, *size + 1) ? ZAZA_OK : ZAZA_ERR_PLT_BUFFER;
    });
}

int32_t UmGetUserDirectory(uint32_t userId, char *buffer, uint16_t *size)
{
    return orv::zaza::guarded("UmGetUserDirectory", [&]() -> int32_t {
        const auto user = DesktopState::userById(userId);
        if (!user)
            return kNoUser;
        if (!size)
            return -516;
        return orv::zaza::copyToBuffer(user->folder, buffer, *size + 1) ? ZAZA_OK : ZAZA_ERR_PLT_BUFFER;
    });
}

int32_t UmGetRootDirectory(char *buffer, uint16_t *size)
{
    return orv::zaza::guarded("UmGetRootDirectory", [&]() -> int32_t {
        if (!size)
            return -516;
        // Here *size is passed on as it stands, without the extra one that the name and folder
        // calls add.
        return orv::zaza::copyToBuffer(ownFolder(), buffer, *size) ? ZAZA_OK : ZAZA_ERR_PLT_BUFFER;
    });
}

int32_t UmGetIDFromName(const char *name, uint32_t *userId)
{
    return orv::zaza::guarded("UmGetIDFromName", [&]() -> int32_t {
        // A null name is treated as an unknown user. Other names are decoded from Windows-1252
        // first, because the lookup takes a QString.
        const auto user = name ? DesktopState::userByName(orv::fromWindows1252(name)) : std::nullopt;
        if (!user)
            return kNoUser;
        if (!userId)
            return -516;
        *userId = user->id;
        return ZAZA_OK;
    });
}

int32_t UmGetLibVersion(uint32_t *version)
{
    // A null pointer is accepted and still gives ZAZA_OK, unlike in the calls above that return a
    // user's id.
    if (version)
        *version = 0x0200;
    return ZAZA_OK;
}

} // extern "C"

ZAZA_UNSUPPORTED(UmGetUserPassword)
ZAZA_UNSUPPORTED(UmIsUserInstalled)
ZAZA_UNSUPPORTED(UmIsUserProfile)
ZAZA_UNSUPPORTED(UmSetUserName)
ZAZA_UNSUPPORTED(UmSetUserDirectory)
ZAZA_UNSUPPORTED(UmSetUserInstall)
ZAZA_UNSUPPORTED(UmSetUserPermSyncPreferences)
ZAZA_UNSUPPORTED(UmSetUserTempSyncPreferences)
ZAZA_UNSUPPORTED(UmGetUserPermSyncPreferences)
ZAZA_UNSUPPORTED(UmGetUserTempSyncPreferences)
ZAZA_UNSUPPORTED(UmRemoveUserTempSyncPreferences)
ZAZA_UNSUPPORTED(UmDeleteUserPermSyncPreferences)
ZAZA_UNSUPPORTED(UmDeleteUserTempSyncPreferences)
ZAZA_UNSUPPORTED(UmAddUser)
ZAZA_UNSUPPORTED(UmDeleteUser)
ZAZA_UNSUPPORTED(UmIsInstallMaskSet)
ZAZA_UNSUPPORTED(UmClearInstallMask)
ZAZA_UNSUPPORTED(UmSetInstallMask)
ZAZA_UNSUPPORTED(UmGetString)
ZAZA_UNSUPPORTED(UmSetString)
ZAZA_UNSUPPORTED(UmGetInteger)
ZAZA_UNSUPPORTED(UmSetInteger)
ZAZA_UNSUPPORTED(UmDeleteKey)
ZAZA_UNSUPPORTED(UmGetIDFromPath)
