#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

namespace orv {

// The backup made before a schema upgrade: the engine's backup service writes the database
// into a file beside it (a path on the server for "server:path", through the server's
// service manager; for a local file, through the lock folder's own local server). The
// administrator is connection.ini's.
class DatabaseBackup
{
public:
    explicit DatabaseBackup(const QString &databaseName);

    QString serverName() const { return m_server; }
    QString databasePath() const { return m_path; }

    // The database path + "-" + the moment "yyyy-mm-dd-hh-mm-ss" + ".gbk", with "-2", "-3"...
    // before the extension when that file exists or this process named it already: the
    // service overwrites a file silently, and an earlier backup may be the only clean one.
    static QString BackupFileName(const QString &databasePath, const QDateTime &moment);

    // Backs the database up on a worker thread (the calling thread keeps drawing its windows,
    // in a loop that takes no user input) and answers the file written. The service's lines
    // reach onLine on the calling thread, in order, before it returns. Failures raise.
    QString Run(const std::function<void(const QString &line)> &onLine);

private:
    QString m_server;
    QString m_path;
};

} // namespace orv
