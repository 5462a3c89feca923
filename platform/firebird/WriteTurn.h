#pragma once

#include <QtCore/QString>

#include <chrono>

namespace orv {

class IBDatabase;

// The embedded engines of two processes writing one database at the same instant wait for
// each other's pages through the shared lock folder, and such a wait has no limit the client
// can set (a station was seen rolling back a conflict while the other one's update waited,
// both for good). Their writes therefore take turns: a turn is an exclusive lock of an open
// file description on one byte of the database file past any real size (just below the
// bytes of LockFolderClaim), taken before a write's transaction or statement and let go
// after it, and waited for at most a bound. The thread holding the turn may take it again (a
// statement inside a transaction that holds it); another thread of the same process waits
// like another process. A database reached through a server takes no turn: the server
// orders its own locks.
class WriteTurn
{
public:
    static constexpr std::chrono::milliseconds DefaultBound{15000};

    // Raises IBError, in the user's words, when the turn did not come within the bound.
    explicit WriteTurn(const IBDatabase &database, std::chrono::milliseconds bound = DefaultBound);
    explicit WriteTurn(const QString &databaseName, std::chrono::milliseconds bound = DefaultBound);
    ~WriteTurn();

    WriteTurn(const WriteTurn &) = delete;
    WriteTurn &operator=(const WriteTurn &) = delete;

private:
    QString m_file;   // empty when no turn was taken
};

} // namespace orv
