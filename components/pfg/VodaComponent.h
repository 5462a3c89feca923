#pragma once

#include "components/pfg/SingletonComponent.h"
#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"

#include <functional>

using TpfgCfgConduitInfo = ZazaCfgConduitInfo;
using TpfgSyncProperties = ZazaSyncProperties;

// An invalid setting of the conduit's identity.
class ERegisterError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// The conduit component, one per library: the identity the HotSync Manager registers and
// shows (name, version, creator id, priority, folder, files, information text) and the four
// events through which the library's entry points act. The sync is OnExecConduit.
class TpfgVodaComponent : public TpfgSingletonComponent
{
    Q_OBJECT
    Q_PROPERTY(quint16 Version READ Version)
    Q_PROPERTY(QString ConduitName READ ConduitName WRITE SetConduitName)
    Q_PROPERTY(QString ConduitVersion READ ConduitVersion WRITE SetConduitVersion)
    Q_PROPERTY(int Priority READ Priority WRITE SetPriority)
    Q_PROPERTY(QString Directory READ Directory WRITE SetDirectory)
    Q_PROPERTY(QString CreatorFile READ CreatorFile WRITE SetCreatorFile)
    Q_PROPERTY(QString Information READ Information WRITE SetInformation)
    Q_PROPERTY(QString RemoteFile READ RemoteFile WRITE SetRemoteFile)
    Q_PROPERTY(QString CreatorID READ CreatorID WRITE SetCreatorID)
public:
    explicit TpfgVodaComponent(QObject *owner = nullptr);

    // HotSync log activities.
    enum Activity { PlainText = -1, SyncStarted = 19, SyncFinished = 20, SyncAborted = 21 };

    quint16 Version() const { return m_version; }
    QString ConduitName() const { return m_conduitName; }
    void SetConduitName(const QString &name) { m_conduitName = name; }
    QString ConduitVersion() const;
    void SetConduitVersion(const QString &text);
    int Priority() const { return m_priority; }
    void SetPriority(int priority);
    QString Directory() const { return m_directory; }
    void SetDirectory(const QString &folder) { m_directory = folder; }
    QString CreatorFile() const { return m_creatorFile; }
    void SetCreatorFile(const QString &file) { m_creatorFile = file; }
    QString Information() const { return m_information; }
    void SetInformation(const QString &text) { m_information = text; }
    QString RemoteFile() const { return m_remoteFile; }
    void SetRemoteFile(const QString &file) { m_remoteFile = file; }
    QString CreatorID() const { return m_creatorId; }
    // Also the creator id of every handheld table whose layout gives none.
    void SetCreatorID(const QString &id);

    std::function<void(TpfgCfgConduitInfo &data)> OnConfigConduit;
    std::function<void(const TpfgSyncProperties &props)> OnExecConduit;
    std::function<void(TpfgVodaComponent *sender)> OnRegisterConduit;
    std::function<void(TpfgVodaComponent *sender, bool &removeDirs)> OnUnregisterConduit;

    // One HotSync log entry; activity 19 marks the sync as started, 20 and 21 end that.
    void LogEntry(const QString &text, int activity, bool timeStamp);
    // Progress shown by the HotSync Manager while OpenConduit runs.
    virtual void LogStatus(const QString &text);
    QString LastStatus() const { return m_lastStatus; }
    bool StartLogged() const { return m_startLogged; }

    // The sync: OnExecConduit, with the finished or aborted entry the handler left out.
    virtual void ExecConduit(const TpfgSyncProperties &props);
    // OnConfigConduit, or the HotSync action dialog.
    void Configure(TpfgCfgConduitInfo &data);

    // The host's progress callback, held while OpenConduit runs.
    void SetProgressCallback(ZazaProgressFn progress) { m_progress = progress; }

private:
    void builtInConfiguration(TpfgCfgConduitInfo &data);

    quint16 m_version = 256;
    QString m_conduitName;
    int m_priority = 2;
    QString m_directory = QStringLiteral("Default");
    QString m_creatorFile;
    QString m_information;
    QString m_remoteFile;
    QString m_creatorId;
    ZazaProgressFn m_progress = nullptr;
    QString m_lastStatus;
    bool m_startLogged = false;
};

// The library's conduit component; raises "The TpfgVodaComponent could not be found".
TpfgVodaComponent *FindVodaComponent();
// A HotSync log entry through the library's component; any failure raises
// EpfgSingletonError "The singleton derived class was not found".
void WriteConduitLog(const QString &text, int activity, bool timeStamp);
