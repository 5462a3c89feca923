/*
 * Lets the HotSync Manager run, configure, describe and register the conduit component found by
 * component(). Apart from the two fixed COM answers, an entry point looks the component up anew on
 * its call and has its own answer for when there is none. Configuration takes one path:
 * ConfigureConduit packs its short record into the full one and hands it to CfgConduit. Texts
 * cross to and from the host as Windows-1252 bytes, and host pointers and sizes are checked before
 * a buffer is written.
 */
#include "components/pfg/ConduitEntryPoints.h"
#include "components/pfg/VodaComponent.h"
#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaMisc.h"
#include "components/pfg/VodaSyncError.h"

#include "CmLib/core/framework/MessagePresenter.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cstring>
#include <dlfcn.h>

namespace orv::voda {
namespace {

// CfgConduit's and GetConduitInfo's argument errors (the sync error table's texts).
constexpr int32_t kUnknownKind = 4208;
constexpr int32_t kBadPointer = 4209;
constexpr int32_t kBufferTooSmall = 4210;
constexpr int32_t kBadBufferSize = 4211;
constexpr int32_t kBadInputPointer = 4212;
constexpr int32_t kBadInputStructure = 4213;
constexpr int32_t kBadOutputSizePointer = 4215;
constexpr int32_t kBadOutputSize = 4216;
constexpr int32_t kBadArgumentSize = 4218;
constexpr int32_t kUnsupportedVersion = 4219;

// CfgConduit accepts a record of exactly this size, so a change to the struct changes what hosts
// must pass.
constexpr uint32_t kCfgConduitInfoSize = sizeof(ZazaCfgConduitInfo);
constexpr int kPathBuffer = 256;

TpfgVodaComponent *component()
{
    // A lookup that throws reads as no component, so callers outside guarded() need only the null
    // check.
    try {
        return FindVodaComponent();
    } catch (...) {
        return nullptr;
    }
}

// Runs an entry point's body; any exception becomes the given code.
template <typename F>
auto guarded(decltype(std::declval<F>()()) onException, F &&body)
{
    try {
        return body();
    } catch (...) {
        return onException;
    }
}

// Copies a text into a host buffer: at most size - 1 bytes and a NUL.
void copyText(const QString &text, char *buffer, uint32_t size)
{
    // Size must be at least 1: callers refuse 0, for which size - 1 would be no valid length. With
    // size 5, "Calendar" becomes "Cale" and a NUL. The cut is made after the conversion, where
    // each character is one byte, so it never splits one.
    const QByteArray bytes = orv::toWindows1252(text).left(qsizetype(size) - 1);
    std::memcpy(buffer, bytes.constData(), bytes.size());
    buffer[bytes.size()] = '\0';
}

QByteArray creatorText(const TpfgVodaComponent &c)
{
    return orv::toWindows1252(c.CreatorID());
}

// The file of this library (the conduit, when linked into it).
QString ownLibraryPath()
{
    // The address of this very function makes dladdr name the library that holds it rather than
    // the host's program. The name may be relative, hence the absolute path below.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownLibraryPath), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

QString hostText(const char *buffer, qsizetype size)
{
    // Reads up to the first NUL, or the whole buffer when it has none.
    return orv::fromWindows1252(QByteArrayView(buffer, qstrnlen(buffer, size)));
}

// A folder name that names one folder below another, and nothing else.
bool isSingleFolderName(const QString &name)
{
    // The names checked here become parts of a path that is deleted whole. An empty conduit name
    // would leave the user's own folder as the target, and ".." or a separator would lead to
    // another one.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') || folder.endsWith(u'\\') ? folder : folder + u'/';
}

// Deletes the conduit's folder below every HotSync user's folder. Each step that fails
// ends it; a user whose folder cannot be found is passed over.
void RemoveUserConduitFolders(const QByteArray &creator)
{
    // The buffer starts zeroed and the call is told one byte less than its size, which keeps a
    // last NUL in place.
    char core[kPathBuffer] = {};
    int32_t coreSize = kPathBuffer - 1;
    if (VODA_CALL(CondMgr, CmGetCorePath)(core, &coreSize) != 0)
        return;
    char conduit[kPathBuffer] = {};
    int32_t conduitSize = kPathBuffer - 1;
    if (VODA_CALL(CondMgr, CmGetCreatorDirectory)(creator.constData(), conduit, &conduitSize) != 0)
        return;
    const QString conduitFolder = hostText(conduit, kPathBuffer);
    const uint16_t users = VODA_CALL(UserData, UmGetUserCount)();
    // The conduit's folder name is the same for all users, so it is checked once, before the loop.
    if (users < 1 || !isSingleFolderName(conduitFolder))
        return;
    for (uint16_t index = 0; index < users; ++index) {
        uint32_t id = 0;
        if (VODA_CALL(UserData, UmGetUserID)(index, &id) != 0)
            continue;
        char user[kPathBuffer] = {};
        uint16_t userSize = kPathBuffer - 1;
        // Only a negative result is a failure here, while the calls above take any nonzero one as
        // such.
        if (VODA_CALL(UserData, UmGetUserDirectory)(id, user, &userSize) < 0)
            continue;
        const QString userFolder = hostText(user, kPathBuffer);
        if (!isSingleFolderName(userFolder))
            continue;
        // With core "/h", user "Ana" and conduit "Notes" this deletes "/h/Ana/Notes".
        DeleteFolderTree(withSeparator(withSeparator(hostText(core, kPathBuffer)) + userFolder) + conduitFolder);
    }
}

void registerCreator(const TpfgVodaComponent &c)
{
    // Held in a local because id points into it for all the calls below.
    const QByteArray creator = creatorText(c);
    const char *id = creator.constData();
    auto text = [](const QString &value) { return orv::toWindows1252(value); };
    // The entry is created first; the calls after it fill in its values by the same ID.
    CheckSyncResult(VODA_CALL(CondMgr, CmInstallCreator)(id, 1));
    // At most 255 bytes, 256 with the NUL. The temporary array lives until the call returns, so
    // its pointer stays valid for it.
    CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorName)(id, text(ownLibraryPath()).left(255).constData()));
    CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorTitle)(id, text(c.ConduitName()).constData()));
    CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorDirectory)(id, text(c.Directory()).constData()));
    // The file, the remote file and the information are optional: an empty one is not sent at all.
    if (!c.CreatorFile().isEmpty())
        CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorFile)(id, text(c.CreatorFile()).constData()));
    if (!c.RemoteFile().isEmpty())
        CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorRemote)(id, text(c.RemoteFile()).constData()));
    CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorPriority)(id, uint32_t(c.Priority())));
    if (!c.Information().isEmpty())
        CheckSyncResult(VODA_CALL(CondMgr, CmSetCreatorInfo)(id, text(c.Information()).constData()));
}

} // namespace

int32_t OpenConduit(ZazaProgressFn progress, ZazaSyncProperties *props)
{
    TpfgVodaComponent *c = component();
    if (!c)
        return -1;
    c->SetProgressCallback(progress);
    int32_t result = 0;
    try {
        // A host that passes no properties gets a zeroed record, so ExecConduit always has one to
        // read.
        c->ExecConduit(props ? *props : ZazaSyncProperties{});
    } catch (const EVodaSyncError &e) {
        result = e.ErrorCode();
    } catch (...) {
        result = -1;
    }
    // Reached after a failure too, since both handlers fall through to it: the component must not
    // keep the host's callback past this call.
    c->SetProgressCallback(nullptr);
    return result;
}

int32_t CfgConduit(int32_t kind, void *args, uint32_t *argsSize)
{
    // The arguments are judged before the component is looked up, so a bad call gets its own code
    // even when there is no component.
    if (!args)
        return kBadInputPointer;
    if (!argsSize)
        return kBadOutputSize;
    if (*argsSize != kCfgConduitInfoSize)
        return kBadArgumentSize;
    if (kind != 0)
        return kUnsupportedVersion;
    return guarded(int32_t(-1), [&] {
        TpfgVodaComponent *c = component();
        if (!c)
            return int32_t(-1);
        // The component works on the host's record itself, so its changes are the answer.
        c->Configure(*static_cast<ZazaCfgConduitInfo *>(args));
        return int32_t(0);
    });
}

int32_t ConfigureConduit(ZazaSyncPreference *preference)
{
    if (!preference)
        return -1;
    return guarded(int32_t(-1), [&] {
        TpfgVodaComponent *c = component();
        ZazaCfgConduitInfo record{};
        record.version = 0xFFFFFFFF;
        record.size = kCfgConduitInfoSize;
        // A failure to read the ID gives 0 instead of ending the call. A missing component also
        // gives 0 here, and CfgConduit then answers -1.
        record.creator = guarded(uint32_t(0), [&] { return c ? StrToCreatorID(c->CreatorID()) : 0u; });
        std::memcpy(record.path, preference->path, sizeof record.path);
        record.permanentSyncAction = record.temporarySyncAction = preference->syncAction;
        // A cancelled dialog leaves the new action alone: it must read as the one in force.
        record.newSyncAction = preference->syncAction;
        record.preference = preference->preference;
        uint32_t size = kCfgConduitInfoSize;
        const int32_t result = CfgConduit(0, &record, &size);
        // The host's record is written only on success; after an error it keeps its old values.
        if (result == 0) {
            preference->preference = record.preference;
            preference->syncAction = record.newSyncAction;
        }
        return result;
    });
}

int32_t GetConduitInfo(int32_t kind, void *in, void *out, uint32_t *outSize)
{
    return guarded(int32_t(-1), [&] {
        const TpfgVodaComponent *c = component();
        if (!c)
            return int32_t(1);
        if (!out)
            return kBadPointer;
        if (!outSize)
            return kBadOutputSizePointer;
        switch (kind) {
        case 0: {
            if (!in)
                return kBadInputPointer;
            // Copied out rather than read through a cast, so the host's pointer needs no
            // alignment. The first two values must be 1 and 80.
            uint32_t header[2];
            std::memcpy(header, in, sizeof header);
            if (header[0] != 1 || header[1] != 80)
                return kBadInputStructure;
            if (*outSize == 0)
                return kBufferTooSmall;   // no room even for the NUL
            copyText(c->ConduitName(), static_cast<char *>(out), *outSize);
            return int32_t(0);
        }
        case 1:
        case 2: {
            // The answer is one 32-bit value, so the size must be exactly 4, not just large
            // enough.
            if (*outSize != 4)
                return kBadBufferSize;
            const uint32_t value = kind == 1 ? 0x10000000u : 0u;
            std::memcpy(out, &value, sizeof value);
            return int32_t(0);
        }
        default:
            return kUnknownKind;
        }
    });
}

uint32_t GetConduitVersion()
{
    const TpfgVodaComponent *c = component();
    return c ? c->Version() : 0;
}

int32_t GetConduitName(char *buffer, uint16_t size)
{
    const TpfgVodaComponent *c = component();
    if (!c || !buffer || size == 0)
        return -1;
    return guarded(int32_t(-1), [&] {
        copyText(c->ConduitName(), buffer, size);
        return int32_t(0);
    });
}

int32_t DllCanUnloadNow()
{
    // Zero is S_OK, which tells COM that the library may be unloaded.
    return 0;
}

int32_t DllGetClassObject(const void *, const void *, void **)
{
    // No class is offered, whatever is asked for, and the out pointer is left untouched.
    return kClassNotAvailable;
}

int32_t DllRegisterServer()
{
    TpfgVodaComponent *c = component();
    if (!c)
        return 1;
    try {
        // The handler runs before the values are read, so what it sets on the component is what
        // gets registered.
        if (c->OnRegisterConduit)
            c->OnRegisterConduit(c);
        registerCreator(*c);
        VODA_CALL(HsApi, HsRefreshConduitInfo)();
        return 0;
    } catch (const EVodaSyncError &e) {
        // Guarded on its own: a message that cannot be shown must not replace the error code
        // returned below.
        guarded(0, [&] {
            return orv::showMessage({e.message(), QCoreApplication::applicationName()});
        });
        return e.ErrorCode();
    } catch (...) {
        return kEFail;
    }
}

int32_t DllUnregisterServer()
{
    return guarded(kEFail, [] {
        TpfgVodaComponent *c = component();
        if (!c)
            return kEFail;
        // Without a handler the users' folders are deleted.
        bool removeDirs = true;
        if (c->OnUnregisterConduit)
            c->OnUnregisterConduit(c, removeDirs);
        const QByteArray creator = creatorText(*c);
        // Done before the creator is removed, because the folder's name is looked up by creator
        // ID.
        if (removeDirs)
            RemoveUserConduitFolders(creator);
        // Here zero is a failure as well, unlike the setup calls, where zero means success.
        if (VODA_CALL(CondMgr, CmRemoveConduitByCreatorID)(creator.constData()) <= 0)
            return kEFail;
        VODA_CALL(HsApi, HsRefreshConduitInfo)();
        return int32_t(0);
    });
}

} // namespace orv::voda
