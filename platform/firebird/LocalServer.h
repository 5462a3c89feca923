#pragma once

#include "platform/firebird/LocalServerFolder.h"

#include <QtCore/QString>

#include <functional>

namespace orv {

// The one database server of the programs that share a lock folder (FIREBIRD_LOCK). A
// database named by a plain path is opened through it, never by an engine inside the program:
// the first program that needs it starts it (its keeper, orv-local-server, in the Firebird root
// beside the programs), every other attaches to the same server, and the keeper ends it once
// no program has used it for a while. A program killed at any instant then holds nothing of
// the engine another program could wait on, and the server hears at once of a client gone.
class LocalServer
{
public:
    using Address = LocalServerFolder::Address;

    // The running server's address, the server started when none runs. The process counts
    // among the server's users from the first call to its end. Raises IBError in the user's
    // words when the server cannot be had.
    static Address address();
    // Why nobody answered at the server's address, in the user's words: which of its processes
    // is stopped, another user's connections that use it up, what the server said as it ended,
    // or that it answers nobody.
    static QString whyNoAnswer();

    // Told, on the thread that needs the server, when a start of the server is to be waited
    // for (true: this program starts it, or another one is starting it) and when the wait is
    // over (false), whatever its outcome: a program shows that it is starting.
    static void setStartNotice(std::function<void(bool starting)> notice);

    // Calls `attach` with the running server's address. When it fails, the server is looked
    // for again under the start lock: where the keeper or the address changed since (a server
    // that ended or was killed, its port maybe another program's now), `attach` is called
    // again with the new one; a server that lost the link is waited for to end (bounded) and
    // started anew; the running server that did not answer is tried once more (it may have
    // been stopped a while); any other failure at the lock folder's running server goes on.
    static void reach(const std::function<void(const Address &server)> &attach);

    // The client's settings of a line to the server (a database's or the services'): its port
    // may be another process's by the time the client connects, and a listener that does not
    // encrypt the line gets nothing past the greeting. An office's server keeps the client's own.
    static QByteArray lineSettings() { return QByteArrayLiteral("WireCrypt = Required"); }

    // Whether every line this process has open to the server's port is answered by the lock
    // folder's server process itself: the port may be another program's by the time a line is
    // made. For the services, whose answers tell nothing of their line.
    static bool linesAnsweredByItsServer(const Address &server);

    // What a client attaches to for the file: "127.0.0.1/<port>:<absolute path>".
    static QString remoteName(const Address &address, const QString &path);

    // The rest of a CREATE DATABASE statement (after the file's name) for the server: its
    // USER and PASSWORD those of the server's administrator, the other clauses as written.
    static QString createClause(const Address &address, const QString &clauses);

    // True for a plain path, false for "host:path" and the other server forms.
    static bool isLocalDatabase(const QString &databaseName);
};

} // namespace orv
