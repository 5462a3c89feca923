#pragma once

#include "conduit/ConduitLog.h"
#include "conduit/SyncDatabase.h"
#include "conduit/SyncSession.h"
#include "conduit/WriteWait.h"

#include "components/pfg/VodaComponent.h"
#include "components/pfg/VodaRemoteTable.h"

#include <QtCore/QObject>

#include <functional>

// The conduit library's data module: the conduit component, the two handheld tables, the
// database connection and the log, and the protocol sync of one HotSync, which is the
// component's OnExecConduit. Connect, take back what the courier did (Zaza->PC), commit,
// load the courier's open protocols (PC->Zaza), commit, connect again for the next sync,
// write log.txt; a failure rolls back what is not committed and shows one message. A half
// that meets a protocol another station is writing is undone (its lines out of log.txt, its
// work folder removed), waits for that write and is done again; the time spent waiting and the
// tries are bounded (WriteWait), then the sync fails naming the protocol it waited for. A
// connection that cannot open again after the last commit fails nothing: the log says so.
class TDados : public QObject
{
    Q_OBJECT
public:
    explicit TDados(QObject *owner = nullptr);
    ~TDados() override;

    TpfgVodaComponent VodaComponent;
    TpfgVodaRemoteTable VodaPORTADOR;
    TpfgVodaRemoteTable VodaPROTOCOLO;

    void VodaComponentExecConduit(const TpfgSyncProperties &props);

    const orv::voda::ConduitLog &Log() const { return m_log; }
    QString WorkFolder() const { return m_session.workFolder; }

    // The maker's support line and web address, as the messages show them.
    static QString SupportPhone();
    static QString WebAddress();

private:
    void logBanner();
    void connect();
    void sync();
    void doHalf(const QString &name, const std::function<void()> &half, const QString &whatStays);
    void connectAgain();
    void closeTables();
    void saveLog();
    static void showFailure(const QString &message);

    orv::voda::ConduitLog m_log;
    orv::voda::SyncDatabase m_database;
    orv::voda::SyncSession m_session;
    orv::voda::WriteWait m_writeWait;
};
