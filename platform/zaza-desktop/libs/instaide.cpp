// The Install Aide: queues handheld files for the next HotSync by copying them into the
// user's install folder (or its Card<slot> subfolder for an expansion card).

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/Unsupported.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using orv::zaza::DesktopState;
using orv::zaza::DesktopUser;

namespace {

// Copies a handheld file into a user's install folder and answers questions about the users. Both
// install calls first find their user, by name or by id, then leave the checks and the copy to
// queue, which differs between them only in the target folder. The queue is nothing but the files
// in that folder, so there is no list in memory to keep in step.
int32_t queue(const DesktopUser &user, const QString &folder, const char *fileSpec)
{
    if (!fileSpec || !*fileSpec)
        return ZAZA_ERR_PLT_NULL_FILE;
    const QFileInfo source(orv::fromWindows1252(fileSpec));
    if (!source.isFile())
        return ZAZA_ERR_PLT_INVALID_FILE;
    static const QStringList kTypes = {QStringLiteral("prc"), QStringLiteral("pdb"), QStringLiteral("pqa")};
    // The suffix is what follows the last dot, compared in lower case: "Memo.PRC" passes and
    // "memo.prc.txt" does not.
    if (!kTypes.contains(source.suffix().toLower()))
        return ZAZA_ERR_PLT_BAD_TYPE;
    const QString target = folder + u'/' + source.fileName();
    // Only the file name counts, so a file of the same name from another folder is refused as
    // well. QFile::copy would not overwrite it either, but its failure would be reported as not
    // copied.
    if (QFile::exists(target))
        return ZAZA_ERR_PLT_ALREADY_QUEUED;
    // QFile::copy does not create folders, and a card's subfolder may not exist before its first
    // file.
    QDir().mkpath(folder);
    return QFile::copy(source.absoluteFilePath(), target) ? ZAZA_OK : ZAZA_ERR_PLT_NOT_COPIED;
}

} // namespace

extern "C" {

int32_t PltGetUserCount(void)
{
    return orv::zaza::guarded("PltGetUserCount", [&]() -> int32_t {
        return int32_t(DesktopState::users().size());
    });
}

int32_t PltGetUser(uint32_t index, char *name, int16_t *size)
{
    return orv::zaza::guarded("PltGetUser", [&]() -> int32_t {
        const auto users = DesktopState::users();
        // The index is unsigned, so one comparison covers the whole range; with no users even 0 is
        // refused.
        if (index >= uint32_t(users.size()))
            return ZAZA_ERR_PLT_USER_INDEX;
        if (!name || !size)
            return -516;
        // Here *size is passed on as the full room, without the extra one that the Conduit
        // Manager's getters add.
        return orv::zaza::copyToBuffer(users[index].name, name, *size) ? ZAZA_OK : ZAZA_ERR_PLT_BUFFER;
    });
}

int32_t PltInstallFile(const char *user, const char *fileSpec)
{
    return orv::zaza::guarded("PltInstallFile", [&]() -> int32_t {
        // A null name takes the same way out as an unknown one.
        const auto found = user ? DesktopState::userByName(orv::fromWindows1252(user)) : std::nullopt;
        if (!found)
            return ZAZA_ERR_PLT_NO_USER;
        return queue(*found, DesktopState::installFolder(*found), fileSpec);
    });
}

int32_t PlmSlotInstallFile(uint32_t userId, int32_t slot, const char *fileSpec)
{
    return orv::zaza::guarded("PlmSlotInstallFile", [&]() -> int32_t {
        const auto found = DesktopState::userById(userId);
        if (!found)
            return ZAZA_ERR_PLT_NO_USER;
        // The slot number goes into the folder name as it is: slot 1 queues into "/Card1" below
        // the install folder.
        return queue(*found, DesktopState::installFolder(*found) + QStringLiteral("/Card") + QString::number(slot), fileSpec);
    });
}

int32_t PlmGetUserIDFromName(const char *user, uint32_t *userId)
{
    return orv::zaza::guarded("PlmGetUserIDFromName", [&]() -> int32_t {
        const auto found = user ? DesktopState::userByName(orv::fromWindows1252(user)) : std::nullopt;
        if (!found)
            return ZAZA_ERR_PLT_NO_USER;
        if (!userId)
            return -516;
        *userId = found->id;
        return ZAZA_OK;
    });
}

} // extern "C"
