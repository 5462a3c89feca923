#pragma once

#include "platform/firebird/LocalServerFolder.h"

#include <QtCore/QString>

#include <sys/types.h>

namespace orv::localserver {

// Keeps the database server of the programs that share a lock folder: makes its root and
// security database, starts the Firebird server on a free port of 127.0.0.1, tells the
// address once the port is its server's, and ends it once no program has used it for a while
// since the last one ended (nobody holds the users' lock), or when told to end (SIGTERM). The
// server dies with its keeper, and the keeper ends when the server does: the next program
// that needs one starts both anew.
class ServerKeeper
{
public:
    ServerKeeper(const QString &lockFolder, const QString &programFolder);

    // Runs the keeper: its first process ends as soon as the keeper holds its lock (the
    // program that started it waits for that), the keeper goes on in a process of its own
    // session. Answers the exit code of the process that returns.
    int run();

private:
    bool openRoot();
    // The root as its children reach it, through the descriptor they inherit: never again by
    // the path of the lock folder, which was checked once.
    QString root() const;
    // In a child: keeps the root's descriptor open across the exec.
    void handDownRoot() const;
    bool prepareRoot();
    bool writeConfiguration(int port) const;
    bool makeSecurityDatabase();
    bool startServer();
    void endServer();
    void endLeftoverServer() const;
    // Writes to `heard` (an eventfd) once `users`, a description of the users' lock of its
    // own, has the lock alone: at once when no program uses the server, or as the last ends.
    static void hearWhenUnused(int users, int heard);
    int watch();

    LocalServerFolder m_folder;
    int m_root = -1;
    QString m_programFolder;
    QByteArray m_password;
    pid_t m_server = 0;
    int m_port = 0;
    qint64 m_serverSaid = 0;   // what the reason file held when the server started
};

} // namespace orv::localserver
