// The Conduit Manager: conduit registrations, one group per creator id in conduits.ini.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/Unsupported.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QSettings>

using orv::zaza::DesktopState;

namespace {

// Keeps the conduit registrations in the INI file named by DesktopState::conduitsFile(), where a
// group is one registration and its keys are that conduit's settings. The setters and the text
// getters go through findCreator, which checks the id, opens the file and looks for the group; the
// remaining lookups do this themselves. CmInstallCreator has to come first, since the setters
// refuse a creator that has no group yet. No registration is kept in a variable between calls, so
// the count, the list by index and the lookups ask QSettings afresh.
constexpr int32_t kInvalidCreator = -1012;
constexpr int32_t kCreatorInUse = -1005;

// The caller owns the result and lets it go at the end of its call. It travels in a unique_ptr
// because QSettings can be neither copied nor moved, and findCreator has to hand it on.
std::unique_ptr<QSettings> conduits()
{
    return std::make_unique<QSettings>(DesktopState::conduitsFile(), QSettings::IniFormat);
}

QString creatorText(const char *creator)
{
    // Looks at up to five bytes, one more than an id has, so that a long id gives itself away:
    // "memo" yields 4 characters, while "memory" yields 5 and fails validCreator instead of being
    // cut down to a valid id. Null yields an empty string, which fails too.
    return creator ? orv::fromWindows1252(QByteArrayView(creator, qstrnlen(creator, 5))) : QString();
}

bool validCreator(const QString &creator) { return creator.size() == 4; }

// The registration of a creator: kInvalidCreator, not found, or 0 with the settings open.
int32_t findCreator(const char *creator, QString &id, std::unique_ptr<QSettings> &settings)
{
    id = creatorText(creator);
    // On a malformed id the settings pointer stays null, so a caller must leave on a non-zero
    // result before it touches the settings.
    if (!validCreator(id))
        return kInvalidCreator;
    settings = conduits();
    return settings->childGroups().contains(id) ? int32_t(ZAZA_OK) : int32_t(ZAZA_ERR_CM_NOT_FOUND);
}

int32_t setValue(const char *creator, const char *key, const QVariant &value)
{
    QString id;
    std::unique_ptr<QSettings> settings;
    // An unknown creator has to stop here: QSettings would create the group along with the first
    // key written to it, and the conduit would then turn up in the count without having been
    // installed.
    if (const int32_t r = findCreator(creator, id, settings))
        return r;
    settings->setValue(id + u'/' + QLatin1StringView(key), value);
    settings->sync();
    return ZAZA_OK;
}

int32_t getText(const char *creator, const char *key, char *buffer, int32_t *size)
{
    QString id;
    std::unique_ptr<QSettings> settings;
    if (const int32_t r = findCreator(creator, id, settings))
        return r;
    // Tested after the creator, so an unknown creator is reported as such even when size is null
    // as well.
    if (!size)
        return -1013;
    // A key that was never set reads as empty text, not as an error.
    const QString text = settings->value(id + u'/' + QLatin1StringView(key)).toString();
    // The room passed on is one more than the caller's number: a *size of 10 is handed over as 11.
    return orv::zaza::copyToBuffer(text, buffer, *size + 1) ? ZAZA_OK : ZAZA_ERR_CM_BUFFER;
}

// A null value becomes empty text, so a setter called with null stores an empty setting and does
// not fail.
QString text(const char *value) { return value ? orv::fromWindows1252(value) : QString(); }

} // namespace

extern "C" {

int32_t CmInstallCreator(const char *creator, int32_t conduitType)
{
    return orv::zaza::guarded("CmInstallCreator", [&]() -> int32_t {
        const QString id = creatorText(creator);
        if (!validCreator(id))
            return kInvalidCreator;
        auto settings = conduits();
        // A second install is refused before anything is written, so the settings of the first one
        // stay as they are.
        if (settings->childGroups().contains(id))
            return kCreatorInUse;
        // Writing these keys is what brings the group into being; from here on findCreator finds
        // the creator. The priority of 2 holds until CmSetCreatorPriority replaces it.
        settings->setValue(id + QStringLiteral("/Type"), conduitType);
        settings->setValue(id + QStringLiteral("/Priority"), 2);
        settings->sync();
        return ZAZA_OK;
    });
}

int32_t CmSetCreatorName(const char *c, const char *v) { return orv::zaza::guarded("CmSetCreatorName", [&] { return setValue(c, "Name", text(v)); }); }
int32_t CmSetCreatorTitle(const char *c, const char *v) { return orv::zaza::guarded("CmSetCreatorTitle", [&] { return setValue(c, "Title", text(v)); }); }
int32_t CmSetCreatorDirectory(const char *c, const char *v) { return orv::zaza::guarded("CmSetCreatorDirectory", [&] { return setValue(c, "Directory", text(v)); }); }
int32_t CmSetCreatorFile(const char *c, const char *v) { return orv::zaza::guarded("CmSetCreatorFile", [&] { return setValue(c, "File", text(v)); }); }
int32_t CmSetCreatorRemote(const char *c, const char *v) { return orv::zaza::guarded("CmSetCreatorRemote", [&] { return setValue(c, "Remote", text(v)); }); }
int32_t CmSetCreatorInfo(const char *c, const char *v) { return orv::zaza::guarded("CmSetCreatorInfo", [&] { return setValue(c, "Info", text(v)); }); }
int32_t CmSetCreatorPriority(const char *c, uint32_t p) { return orv::zaza::guarded("CmSetCreatorPriority", [&] { return setValue(c, "Priority", p); }); }

int32_t CmGetCreatorName(const char *c, char *b, int32_t *s) { return orv::zaza::guarded("CmGetCreatorName", [&] { return getText(c, "Name", b, s); }); }
int32_t CmGetCreatorTitle(const char *c, char *b, int32_t *s) { return orv::zaza::guarded("CmGetCreatorTitle", [&] { return getText(c, "Title", b, s); }); }
int32_t CmGetCreatorDirectory(const char *c, char *b, int32_t *s) { return orv::zaza::guarded("CmGetCreatorDirectory", [&] { return getText(c, "Directory", b, s); }); }

int32_t CmGetCreatorPriority(const char *creator, uint32_t *priority)
{
    return orv::zaza::guarded("CmGetCreatorPriority", [&]() -> int32_t {
        const QString id = creatorText(creator);
        auto settings = conduits();
        // The length of the id is not tested apart here, so a null or malformed id gets the
        // not-found answer, where the setters answer kInvalidCreator.
        if (!settings->childGroups().contains(id))
            return ZAZA_ERR_CM_NOT_FOUND;
        if (!priority)
            return -1013;
        *priority = settings->value(id + QStringLiteral("/Priority")).toUInt();
        return ZAZA_OK;
    });
}

// Answers the number of conduits removed, as the caller tests for a result above 0.
int32_t CmRemoveConduitByCreatorID(const char *creator)
{
    return orv::zaza::guarded("CmRemoveConduitByCreatorID", [&]() -> int32_t {
        const QString id = creatorText(creator);
        auto settings = conduits();
        // This test also protects the removal below: given an empty key, QSettings::remove would
        // clear all the settings, and a null creator gives just such an empty id.
        if (!settings->childGroups().contains(id))
            return ZAZA_ERR_CM_NOT_FOUND;
        // Removing the group's name takes all the keys below it along.
        settings->remove(id);
        settings->sync();
        return 1;
    });
}

int32_t CmGetConduitCount(void)
{
    return orv::zaza::guarded("CmGetConduitCount", [&]() -> int32_t {
        // Counts groups only, so a key at the top level of the file, such as the refresh counter,
        // is left out.
        return int32_t(conduits()->childGroups().size());
    });
}

int32_t CmGetConduitCreatorID(int32_t index, char *buffer, int32_t *size)
{
    return orv::zaza::guarded("CmGetConduitCreatorID", [&]() -> int32_t {
        // The list is fetched anew for each call, so an index holds only as long as no conduit is
        // installed or removed. With two groups, 0 and 1 are valid and 2 answers -1001.
        const QStringList ids = conduits()->childGroups();
        if (index < 0 || index >= ids.size())
            return -1001;
        if (!size)
            return -1013;
        return orv::zaza::copyToBuffer(ids[index], buffer, *size + 1) ? ZAZA_OK : ZAZA_ERR_CM_BUFFER;
    });
}

// The folder below which each user's conduit folders lie.
int32_t CmGetCorePath(char *buffer, int32_t *size)
{
    return orv::zaza::guarded("CmGetCorePath", [&]() -> int32_t {
        if (!size)
            return -1013;
        // The path handed out ends in a slash, so a caller can append a folder name directly.
        return orv::zaza::copyToBuffer(DesktopState::rootFolder() + u'/', buffer, *size + 1)
            ? ZAZA_OK : ZAZA_ERR_CM_BUFFER;
    });
}

} // extern "C"

// The getters for the remote, info and file settings are in this list, although their setters
// above do store a value.
ZAZA_UNSUPPORTED(CmGetLibVersion)
ZAZA_UNSUPPORTED(CmConvertCreatorIDToString)
ZAZA_UNSUPPORTED(CmConvertStringToCreatorID)
ZAZA_UNSUPPORTED(CmGetCreatorIDList)
ZAZA_UNSUPPORTED(CmGetConduitByCreator)
ZAZA_UNSUPPORTED(CmInstallConduit)
ZAZA_UNSUPPORTED(CmGetCreatorRemote)
ZAZA_UNSUPPORTED(CmSetCreatorUser)
ZAZA_UNSUPPORTED(CmGetCreatorUser)
ZAZA_UNSUPPORTED(CmGetCreatorInfo)
ZAZA_UNSUPPORTED(CmGetCreatorFile)
ZAZA_UNSUPPORTED(CmGetCreatorType)
ZAZA_UNSUPPORTED(CmSetCreatorIntegrate)
ZAZA_UNSUPPORTED(CmGetCreatorIntegrate)
ZAZA_UNSUPPORTED(CmSetCreatorModule)
ZAZA_UNSUPPORTED(CmGetCreatorModule)
ZAZA_UNSUPPORTED(CmSetCreatorArgument)
ZAZA_UNSUPPORTED(CmGetCreatorArgument)
ZAZA_UNSUPPORTED(CmSetComPort)
ZAZA_UNSUPPORTED(CmGetComPort)
ZAZA_UNSUPPORTED(CmSetBackupConduit)
ZAZA_UNSUPPORTED(CmGetBackupConduit)
ZAZA_UNSUPPORTED(CmSetNotifierDll)
ZAZA_UNSUPPORTED(CmGetNotifierDll)
ZAZA_UNSUPPORTED(CmSetPCIdentifier)
ZAZA_UNSUPPORTED(CmGetPCIdentifier)
ZAZA_UNSUPPORTED(CmSetCorePath)
ZAZA_UNSUPPORTED(CmGetHotSyncExecPath)
ZAZA_UNSUPPORTED(CmSetHotSyncExecPath)
ZAZA_UNSUPPORTED(CmSetCreatorValueDword)
ZAZA_UNSUPPORTED(CmGetCreatorValueDword)
ZAZA_UNSUPPORTED(CmSetCreatorValueString)
ZAZA_UNSUPPORTED(CmGetCreatorValueString)
ZAZA_UNSUPPORTED(CmRestoreHotSyncSettings)
ZAZA_UNSUPPORTED(PiSetValueDword)
ZAZA_UNSUPPORTED(PiGetValueDword)
ZAZA_UNSUPPORTED(PiSetValueString)
ZAZA_UNSUPPORTED(PiGetValueString)
ZAZA_UNSUPPORTED(PiSetHotsyncValueDword)
ZAZA_UNSUPPORTED(PiGetHotsyncValueDword)
ZAZA_UNSUPPORTED(PiSetHotsyncValueString)
ZAZA_UNSUPPORTED(PiGetHotsyncValueString)
