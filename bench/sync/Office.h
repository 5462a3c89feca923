#pragma once

#include <QtCore/QString>

// An office for the sync benchmarks, in a folder of the caller's: the desktop program's
// folder (Skrivo, connection.ini naming a fresh demo database), the registry naming it and
// the HotSync Manager, and the stand-in Zaza Desktop whose HotSync user Carlos carries the
// handheld. The settings hold for this process and the programs it starts. With a host, the
// database is that server's to open ("host:path"), the folder open to the server's user.
class Office
{
public:
    explicit Office(const QString &folder, const QString &databaseHost = QString());

    QString desktop() const { return m_desktop; }     // ends with "/"
    QString database() const { return m_database; }   // the file
    QString handheld() const { return m_handheld; }   // the user's handheld folder
    QString hotSyncLog() const { return m_hotSyncLog; }   // the user's HotSync log

    // The handheld after a day's work: the courier's tables, every one of the n protocols from
    // the first on signed.
    void signOnHandheld(int courier, int firstProtocol, int n) const;

private:
    QString m_desktop;
    QString m_database;
    QString m_handheld;
    QString m_hotSyncLog;
};

// Ends the benchmark with the reason.
[[noreturn]] void fail(const QString &why);

// Whether a Firebird server answers on 127.0.0.1:3050.
bool serverAnswers();
