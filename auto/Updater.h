#pragma once

#include "auto/UpdaterView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <memory>
#include <optional>

class ProgramFileReplacement;
class QNetworkAccessManager;
class QNetworkReply;
namespace orv {
class WaitCursor;
}
struct TargetStop;

// The updater's main window without its widgets (TFormMain's state and handlers): the
// program list, the check, the downloads and the install pass. Everything runs on the main
// thread and nothing blocks it: each transfer is a reply that reports back, each pause (a
// stopping web server) a timer.
class Updater : public QObject
{
    Q_OBJECT

public:
    static constexpr int SecurityInterval = 20 * 60 * 1000;
    static constexpr int DefaultTransferTimeout = 60 * 1000;   // without a byte
    static constexpr int DefaultStopTimeout = 30 * 1000;

    // The updater's folder: where the programs it updates, and auto.ini, are.
    Updater(QString folder, UpdaterView &view, QObject *parent = nullptr);
    ~Updater() override;

    void setServerAddress(const QString &address) { m_serverAddress = address; }
    void setTransferTimeout(int ms) { m_transferTimeout = ms; }
    void setStopTimeout(int ms) { m_stopTimeout = ms; }
    void setSecurityInterval(int ms) { m_security.setInterval(ms); }

    // Window creation with the command line's arguments (the program's name left out).
    void Start(const QStringList &arguments);
    // A silent run with a target keeps the main window hidden from the start.
    bool startsHidden() const { return !m_targetExe.isEmpty(); }
    void WindowShown();

    void BtnChecarClick();
    void BtnUpdateClick();
    void TimerSecurityTimer();

    QString IniFileName() const;
    bool IsNewerVersion(const QString &executable, const QString &offered) const;
    static int Percent(qint64 done, qint64 total);

    const ProgramList &programs() const { return m_programs; }
    bool silent() const { return m_silent; }
    const QString &targetExe() const { return m_targetExe; }
    QString updateCaption() const { return m_updateCaption; }
    bool securityTimerActive() const { return m_security.isActive(); }

Q_SIGNALS:
    void checkEnded();   // the list arrived, or its request failed
    void passEnded();    // a download and install pass ended (or stopped)

private:
    void LoadUpdateList();
    void listReplied(QNetworkReply *reply);
    // A check that got no list: the reason shown, the check offered again.
    void failCheck(const QString &message);
    void ShowUpdateList();
    void finishCheck();

    // The entry after the current one whose download has (or has not) finished; -1: none.
    int nextEntry(bool downloaded) const;
    void DownloadAll();
    void downloadNext();
    void downloadFinished(int index);
    void failPass(const QString &message);
    void CancelDownloads();

    void InstallDownloads();
    void installNext();
    void waitForStop();
    void replaceEntry();
    void failEntry(const QString &reason);
    void restartAfter(const QString &executable, bool afterSuccess);
    void endInstall();

    void RunProgramAndQuit(const QString &executable);
    void ClearProgramList();
    void setUpdateCaption(const QString &caption);
    QString programPath(const QString &executable) const;
    QNetworkReply *get(const QString &url);
    void showError(const QString &text);

    QString m_folder;
    UpdaterView &m_view;
    QString m_serverAddress;
    int m_transferTimeout = DefaultTransferTimeout;
    int m_stopTimeout = DefaultStopTimeout;

    ProgramList m_programs;
    bool m_silent = false;
    QString m_targetExe;
    bool m_cancelled = false;

    QNetworkAccessManager *m_client = nullptr;
    QTemporaryDir m_downloads;          // the ".udt" files, private to this run
    QTimer m_security;                  // TimerSecurity
    QString m_updateCaption;
    std::unique_ptr<orv::WaitCursor> m_waitCursor;
    QPointer<QNetworkReply> m_listReply;
    bool m_checking = false;
    bool m_reloadOnCheck = false;       // a pass failed: a new check asks the server again
    bool m_quitting = false;

    // The download pass.
    int m_current = -1;
    bool m_timedOut = false;

    // The install pass.
    UpdateLog *m_log = nullptr;
    bool m_ok = true;
    std::unique_ptr<ProgramFileReplacement> m_replacement;
    std::unique_ptr<TargetStop> m_stop;
    QTimer m_stopPoll;
    int m_stopWaited = 0;
};
