/*
 * Holds the conduit's identity and runs its sync and configuration through handlers the library
 * assigns. ExecConduit wraps the sync handler and completes the HotSync log, relying on
 * m_startLogged, which LogEntry keeps up to date. Configure uses the library's handler or else the
 * built-in dialog, translating between sync actions and dialog options. The free functions at the
 * end reach the single component through the singleton registry.
 */
#include "components/pfg/VodaComponent.h"
#include "components/pfg/HotSyncActionDialog.h"
#include "components/pfg/VodaDesktop.h"
#include "components/pfg/VodaRemoteTable.h"

#include "CmLib/core/framework/Abort.h"
#include "platform/rtl/Windows1252.h"

namespace {

// The Sync action a dialog option stands for, and back.
constexpr uint32_t kActionOfOption[] = {ZAZA_SYNC_SYNCHRONIZE, ZAZA_SYNC_DESKTOP_OVERWRITES,
                                        ZAZA_SYNC_HANDHELD_OVERWRITES, ZAZA_SYNC_DO_NOTHING};

// Has to stay the inverse of kActionOfOption; an unlisted action falls back to synchronising.
int optionOfAction(uint32_t action)
{
    switch (action) {
    case ZAZA_SYNC_HANDHELD_OVERWRITES: return TpfgHotSyncActionDialog::HHtoPC;
    case ZAZA_SYNC_DESKTOP_OVERWRITES: return TpfgHotSyncActionDialog::PCtoHH;
    case ZAZA_SYNC_DO_NOTHING: return TpfgHotSyncActionDialog::DoNothing;
    default: return TpfgHotSyncActionDialog::SyncFiles;
    }
}

// A byte of a version text: decimal digits only, 0 to 255.
std::optional<int> versionPart(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt also accepts a sign or surrounding spaces, so "+5" and " 5" are turned away by the
    // digit test.
    if (!ok || text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })
        || value > 255)
        return std::nullopt;
    return value;
}

} // namespace

// The class passes its own meta-object, so an instance of a subclass is registered under this name
// too and FindVodaComponent can find it.
TpfgVodaComponent::TpfgVodaComponent(QObject *owner)
    : TpfgSingletonComponent(staticMetaObject, owner)
{
    // Going through the setter also gives the handheld tables their default creator id.
    SetCreatorID(QStringLiteral("STRT"));
}

QString TpfgVodaComponent::ConduitVersion() const
{
    return QStringLiteral("%1.%2").arg(m_version >> 8).arg(m_version & 0xFF);
}

void TpfgVodaComponent::SetConduitVersion(const QString &text)
{
    // Splits at the first point, so "1.2.3" fails on its second part "2.3", and a text without a
    // point fails as a whole.
    const qsizetype point = text.indexOf(u'.');
    const auto major = point < 0 ? std::nullopt : versionPart(text.left(point));
    const auto minor = point < 0 ? std::nullopt : versionPart(text.mid(point + 1));
    if (!major || !minor)
        throw ERegisterError(QStringLiteral("The specified version string was invalid"));
    // Major goes in the high byte: "2.15" becomes 2 * 256 + 15 = 527, which ConduitVersion turns
    // back into "2.15".
    m_version = quint16(*major * 256 + *minor);
}

void TpfgVodaComponent::SetPriority(int priority)
{
    if (priority < 0 || priority > 4)
        throw ERegisterError(QStringLiteral("The priority must be in the range 0 to 4"));
    m_priority = priority;
}

void TpfgVodaComponent::SetCreatorID(const QString &id)
{
    if (id.size() != 4)
        throw ERegisterError(QStringLiteral("The Creator ID must be four characters long"));
    m_creatorId = id;
    TpfgVodaRemoteTable::SetDefaultCreatorID(id);
}

void TpfgVodaComponent::LogEntry(const QString &text, int activity, bool timeStamp)
{
    const QByteArray bytes = orv::toWindows1252(text);
    VODA_CALL(HsLog, LogAddEntry)(bytes.constData(), activity, timeStamp ? -1 : 0);
    // Other activities leave the flag alone, so plain entries during a sync do not affect how
    // ExecConduit closes the log.
    if (activity == SyncStarted)
        m_startLogged = true;
    else if (activity == SyncFinished || activity == SyncAborted)
        m_startLogged = false;
}

void TpfgVodaComponent::LogStatus(const QString &text)
{
    // Kept even without a callback, so LastStatus works outside a host's run.
    m_lastStatus = text;
    if (!m_progress)
        return;
    const QByteArray bytes = orv::toWindows1252(text);
    m_progress(bytes.constData());
    VODA_CALL(SyncMgr, SyncYieldCycles)(uint16_t(1));
}

void TpfgVodaComponent::ExecConduit(const TpfgSyncProperties &props)
{
    if (!OnExecConduit)
        return;
    try {
        // A handler that logs its own finish or abort clears m_startLogged, which prevents a
        // second closing entry below.
        OnExecConduit(props);
    } catch (const orv::Abort &) {
        // An Abort passes through with no entry added here; this clause must stay ahead of the
        // catch-all, which would log it as aborted.
        throw;
    } catch (...) {
        if (m_startLogged)
            LogEntry(m_conduitName, SyncAborted, false);
        throw;
    }
    if (m_startLogged)
        LogEntry(m_conduitName, SyncFinished, false);
}

void TpfgVodaComponent::Configure(TpfgCfgConduitInfo &data)
{
    if (OnConfigConduit)
        OnConfigConduit(data);
    else
        builtInConfiguration(data);
}

void TpfgVodaComponent::builtInConfiguration(TpfgCfgConduitInfo &data)
{
    TpfgHotSyncActionDialog dialog;
    dialog.ConduitName = m_conduitName;
    dialog.ActionIndex = optionOfAction(data.temporarySyncAction);
    // The index test keeps -1, the answer when no option is checked, from indexing the table. On a
    // cancel newSyncAction is left as it came.
    if (dialog.Execute() && dialog.ActionIndex >= 0)
        data.newSyncAction = kActionOfOption[dialog.ActionIndex];
    // A cancelled dialog reports no default.
    data.preference = dialog.SetAsDefault ? ZAZA_PREFERENCE_PERMANENT : ZAZA_PREFERENCE_TEMPORARY;
}

TpfgVodaComponent *FindVodaComponent()
{
    // The cast holds because the registry lists an object under this name only when
    // TpfgVodaComponent's constructor put it there.
    auto *component = static_cast<TpfgVodaComponent *>(FindSingletonComponent(TpfgVodaComponent::staticMetaObject));
    if (!component)
        throw orv::Exception(QStringLiteral("The TpfgVodaComponent could not be found"));
    return component;
}

void WriteConduitLog(const QString &text, int activity, bool timeStamp)
{
    try {
        FindVodaComponent()->LogEntry(text, activity, timeStamp);
    } catch (...) {
        // Replaces the original error, including one raised by LogEntry itself, so callers have a
        // single type to handle.
        throw EpfgSingletonError(QStringLiteral("The singleton derived class was not found"));
    }
}
