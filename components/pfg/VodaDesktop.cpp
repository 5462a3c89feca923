/*
 * Finds the Zaza desktop folder, loads six desktop libraries from it and hands out their functions
 * by name. One heap-allocated Binding holds all the state: the libraries, the messages of failed
 * loads, the folder and a once flag. The first VodaFunction or BindVodaLibraries call runs
 * bindAll, which asks GetVodaDesktopFolder where to load from; later calls reuse the outcome, good
 * or bad. UnbindVodaLibraries swaps in a fresh Binding, so the next call searches and loads again.
 */
#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaLibrary.h"

#include "platform/registry/Registry.h"

#include <QtCore/QFileInfo>

#include <dlfcn.h>
#include <mutex>

namespace orv::voda {
namespace {

// An optional name (false) that does not resolve is left out of the library's table, so
// VodaFunction answers null for it and VODA_CALL gives its not-bound result.
constexpr BoundName kUserData[] = {
    {"UmGetLibVersion", false},
    {"UmGetUserCount", true}, {"UmGetUserID", true}, {"UmGetUserName", true},
    {"UmGetUserDirectory", true}, {"UmGetUserPassword", true}, {"UmIsUserInstalled", true},
    {"UmIsUserProfile", true}, {"UmSetUserName", true}, {"UmSetUserDirectory", true},
    {"UmSetUserInstall", true}, {"UmSetUserPermSyncPreferences", true},
    {"UmSetUserTempSyncPreferences", true}, {"UmGetUserPermSyncPreferences", true},
    {"UmGetUserTempSyncPreferences", true}, {"UmRemoveUserTempSyncPreferences", true},
    {"UmDeleteUserPermSyncPreferences", true}, {"UmDeleteUserTempSyncPreferences", true},
    {"UmAddUser", true}, {"UmDeleteUser", true}, {"UmGetRootDirectory", true},
    {"UmIsInstallMaskSet", true}, {"UmClearInstallMask", true}, {"UmSetInstallMask", true},
    {"UmGetString", true}, {"UmSetString", true}, {"UmGetInteger", true}, {"UmSetInteger", true},
    {"UmDeleteKey", true}, {"UmGetIDFromPath", true}, {"UmGetIDFromName", true},
    {"UmSlotGetExpMgrVersion", false}, {"UmSlotGetSlotCount", false}, {"UmSlotGetInfo", false},
    {"UmSlotGetMediaType", false}, {"UmSlotGetDisplayName", false},
    {"UmSlotGetInstallDirectory", false},
};

// VODA_CALL looks a function up by the exact text of its name, so a name not listed here answers
// not bound even if the library exports it.
constexpr BoundName kSyncMgr[] = {
    {"SyncAddLogEntry", true}, {"SyncRegisterConduit", true}, {"SyncUnRegisterConduit", true},
    {"SyncReadUserID", true}, {"SyncOpenDB", true}, {"SyncDeleteDB", true},
    {"SyncCreateDB", true}, {"SyncCloseDB", true}, {"SyncGetDBRecordCount", true},
    {"SyncPurgeDeletedRecs", true}, {"SyncPurgeAllRecs", true}, {"SyncResetSyncFlags", true},
    {"SyncReadDBList", true}, {"SyncWriteRec", true}, {"SyncDeleteRec", true},
    {"SyncDeleteResourceRec", true}, {"SyncDeleteAllResourceRec", true},
    {"SyncReadRecordById", true}, {"SyncReadRecordByIndex", true},
    {"SyncReadResRecordByIndex", true}, {"SyncReadNextModifiedRec", true},
    {"SyncReadDBAppInfoBlock", true}, {"SyncWriteDBAppInfoBlock", true},
    {"SyncWriteResourceRec", true}, {"SyncRebootSystem", true}, {"SyncReadSystemInfo", true},
    {"SyncReadSingleCardInfo", true}, {"SyncReadSysDateTime", true},
    {"SyncWriteSysDateTime", true}, {"SyncReadDBSortInfoBlock", true},
    {"SyncWriteDBSortInfoBlock", true}, {"SyncCallApplication", false},
    {"SyncChangeCategory", true}, {"SyncReadPositionXMap", true}, {"SyncYieldCycles", true},
    {"SyncReadNextRecInCategory", true}, {"SyncReadNextModifiedRecInCategory", true},
    {"SyncReadAppPreference", true}, {"SyncWriteAppPreference", true},
    {"SyncResetRecordIndex", true}, {"SyncPurgeAllRecsInCategory", true},
    {"SyncGetAPIVersion", true}, {"SyncCallRemoteModule", true}, {"SyncReadFeature", true},
    {"SyncGetHHOSVersion", true}, {"SyncHostToHHWord", true}, {"SyncHHToHostWord", true},
    {"SyncHostToHHDWord", true}, {"SyncHHToHostDWord", true}, {"SyncMaxRemoteRecSize", true},
    {"SyncFindDbByName", true}, {"SyncFindDbByTypeCreator", true}, {"SyncReadOpenDbInfo", true},
    {"SyncCloseDBEx", true}, {"SyncLoopBackTest", false}, {"SyncCallDeviceApplication", false},
};

constexpr BoundName kCondMgr[] = {
    {"CmGetLibVersion", true}, {"CmConvertCreatorIDToString", true},
    {"CmConvertStringToCreatorID", true}, {"CmGetConduitCount", true},
    {"CmGetCreatorIDList", true}, {"CmGetConduitCreatorID", true},
    {"CmGetConduitByCreator", true}, {"CmInstallConduit", true}, {"CmInstallCreator", true},
    {"CmRemoveConduitByCreatorID", true}, {"CmSetCreatorPriority", true},
    {"CmGetCreatorPriority", true}, {"CmSetCreatorName", true}, {"CmGetCreatorName", true},
    {"CmSetCreatorDirectory", true}, {"CmGetCreatorDirectory", true},
    {"CmSetCreatorRemote", true}, {"CmGetCreatorRemote", true}, {"CmSetCreatorUser", true},
    {"CmGetCreatorUser", true}, {"CmSetCreatorTitle", true}, {"CmGetCreatorTitle", true},
    {"CmSetCreatorInfo", true}, {"CmGetCreatorInfo", true}, {"CmSetCreatorFile", true},
    {"CmGetCreatorFile", true}, {"CmGetCreatorType", true}, {"CmSetCreatorIntegrate", true},
    {"CmGetCreatorIntegrate", true}, {"CmSetCreatorModule", true},
    {"CmGetCreatorModule", true}, {"CmSetCreatorArgument", true},
    {"CmGetCreatorArgument", true}, {"CmSetComPort", true}, {"CmGetComPort", true},
    {"CmSetBackupConduit", true}, {"CmGetBackupConduit", true}, {"CmSetNotifierDll", true},
    {"CmGetNotifierDll", true}, {"CmSetPCIdentifier", true}, {"CmGetPCIdentifier", true},
    {"CmGetCorePath", true}, {"CmSetCorePath", true}, {"CmGetHotSyncExecPath", true},
    {"CmSetHotSyncExecPath", true}, {"CmSetCreatorValueDword", true},
    {"CmGetCreatorValueDword", true}, {"CmSetCreatorValueString", true},
    {"CmGetCreatorValueString", true}, {"CmRestoreHotSyncSettings", true},
    {"PiSetValueDword", true}, {"PiGetValueDword", true}, {"PiSetValueString", true},
    {"PiGetValueString", true}, {"PiSetHotsyncValueDword", true},
    {"PiGetHotsyncValueDword", true}, {"PiSetHotsyncValueString", true},
    {"PiGetHotsyncValueString", true},
    {"ImRegister", false}, {"ImRegisterID", false}, {"ImUnregisterID", false},
    {"ImSetDirectory", false}, {"ImSetExtension", false}, {"ImSetMask", false},
    {"ImSetModule", false}, {"ImSetName", false}, {"ImSetDWord", false}, {"ImSetString", false},
    {"ImGetDirectory", false}, {"ImGetExtension", false}, {"ImGetMask", false},
    {"ImGetModule", false}, {"ImGetName", false}, {"ImGetDWord", false}, {"ImGetString", false},
    {"NmRegister", false}, {"NmUnregister", false}, {"NmGetCount", false}, {"NmFind", false},
    {"NmGetByIndex", false}, {"NmRenameByIndex", false},
};

constexpr BoundName kHsLog[] = {
    {"LogInit", true}, {"LogUnInit", true}, {"LogAddEntry", true}, {"LogSaveLog", true},
    {"LogGetWorkFileName", true}, {"LogBuildRemoteLog", true}, {"LogTestCounters", true},
    {"LogCloseLog", true},
};

constexpr BoundName kInstall[] = {{"PltInstallFile", true}};
constexpr BoundName kHsApi[] = {{"HsRefreshConduitInfo", true}};

// The array order is fixed twice over: VodaFunction indexes it with the Library enum, so SyncMgr
// (1) must be the second entry, and bindAll treats entry 0 as the one that may be absent.
struct Binding {
    // In loading order; only the user-data library may be missing.
    VodaLibrary libraries[6] = {
        {"pfgUserData", "userdata.dll", kUserData},
        {"pfgSyncMgr", "sync20.dll", kSyncMgr},
        {"pfgCondMgre", "CONDMGR.DLL", kCondMgr},
        {"pfgHslog", "hslog20.dll", kHsLog},
        {"pfgVodaInstall", "instaide.dll", kInstall},
        {"pfgHSAPI", "hsapi.dll", kHsApi},
    };
    // A once_flag cannot be reset, which is why unbinding replaces the whole struct instead of
    // clearing it.
    std::once_flag once;
    bool bound = false;
    QStringList messages;
    QString folder;
};

// Returns a reference to the pointer itself, so that UnbindVodaLibraries can exchange the struct
// behind it.
Binding *&bindingSlot()
{
    static Binding *binding = new Binding;
    return binding;
}

Binding &binding() { return *bindingSlot(); }

QString withSlash(QString folder)
{
    // A HotSyncPath written the Windows way ends its folder with a backslash.
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    // An empty folder stays empty: a lone slash would turn "not found" into the root directory.
    return folder;
}

// The folder of the module (program or library) this code is linked into.
QString ownModuleFolder()
{
    // The address of a function in this module makes dladdr report the module itself, which may be
    // a library in a folder other than the host program's.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void *>(&ownModuleFolder), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/';
}

// Asks a copy of the user-data library next to this module for its root directory. It uses a
// QLibrary of its own because bindAll reaches this code from inside call_once; going through
// VodaFunction would enter the same once_flag again and deadlock.
QString rootDirectoryOfUserDataBeside()
{
    const QString path = ownModuleFolder() + libraryFileName(QStringLiteral("userdata.dll"));
    if (!QFileInfo::exists(path))
        return {};
    QLibrary library(path);
    if (!library.load())
        return {};
    QString folder;
    if (auto fn = reinterpret_cast<decltype(&::UmGetRootDirectory)>(library.resolve("UmGetRootDirectory"))) {
        char buffer[260] = {};
        // Goes in as the buffer's capacity. The text is then measured with qstrnlen, so a result
        // that fills all 260 bytes without a terminator is not read past its end.
        uint16_t size = 260;
        fn(buffer, &size);
        folder = QString::fromLocal8Bit(buffer, qstrnlen(buffer, sizeof buffer));
    }
    library.unload();
    return folder;
}

QString folderOfHotSyncPath()
{
    Registry registry;
    if (!registry.openKeyReadOnly(QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core")))
        return {};
    const QString program = registry.readString(QStringLiteral("HotSyncPath"));
    const qsizetype slash = std::max(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\'));
    return slash < 0 ? QString() : program.left(slash + 1);
}

// Loads in array order and stops at the first failure that matters. If the log library fails, the
// libraries before it stay loaded and usable, the last two are not tried, and bound stays false.
void bindAll(Binding &b)
{
    const QString folder = GetVodaDesktopFolder();
    for (VodaLibrary &library : b.libraries) {
        QString message;
        const VodaLibrary::LoadResult result = library.load(folder, &message);
        if (result == VodaLibrary::LoadResult::Loaded)
            continue;
        b.messages << message;
        // Only a missing user-data library is survivable; a present library without a
        // required name never is.
        if (&library != &b.libraries[0] || result == VodaLibrary::LoadResult::RequiredNameMissing)
            return;   // the rest stays unbound
    }
    b.bound = true;
}

} // namespace

bool BindVodaLibraries()
{
    Binding &b = binding();
    std::call_once(b.once, [&b] {
        try {
            bindAll(b);
        } catch (...) {
            // An exception leaving call_once would keep the flag unset, so the next call would run
            // bindAll again on half-filled state.
            b.bound = false;
        }
    });
    return b.bound;
}

// Does not start the binding itself. The list is empty before the first bind, and can hold an
// entry after a successful one, when just the user-data library was absent.
QStringList VodaBindingMessages()
{
    return binding().messages;
}

void UnbindVodaLibraries()
{
    Binding *old = bindingSlot();
    for (int i = 5; i >= 0; --i)
        old->libraries[i].unload();
    // The new struct is in place before the old one is freed, so the slot does not point at
    // deleted memory. Function pointers taken earlier must not be called after the unloads above.
    bindingSlot() = new Binding;
    delete old;
}

QFunctionPointer VodaFunction(Library library, const char *name)
{
    // The result is ignored: after a partial failure the libraries that did load still answer, and
    // the others have an empty table, which gives null.
    BindVodaLibraries();
    return binding().libraries[int(library)].function(name);
}

} // namespace orv::voda

QString GetVodaDesktopFolder()
{
    using namespace orv::voda;
    // A reference into the Binding, so the assignment below caches the folder until the next
    // unbind. An empty result does not count as cached, and the next call searches again.
    QString &folder = binding().folder;
    if (!folder.isEmpty())
        return folder;
    QString found = rootDirectoryOfUserDataBeside();
    if (found.isEmpty())
        found = folderOfHotSyncPath();
    folder = withSlash(found);
    return folder;
}
