#pragma once

#include <QtCore/QString>

#include <chrono>

namespace orv {

class WriteTurnWaiter;

// The embedded engines of two processes writing one database at the same instant wait for
// each other's pages through the shared lock folder, and such a wait has no limit the client
// can set (a station was seen rolling back a deadlock while the other one's update waited,
// both for good). Their writes therefore take turns: a turn is an exclusive lock of an open
// file description on one byte of the database file past any real size (just below the
// bytes of LockFolderClaim). A writing transaction takes it with its first write and keeps it
// to its end (IBTransaction), so that nothing of two programs' writes, their rollbacks
// included, is ever in the engine at the same instant.
//
// Turns go in the order programs ask for them, however many programs there are: each takes
// a ticket in the database's line (TurnTicket) and the turn when its ticket is served. The
// thread holding a turn may take it again; another thread of the same process waits like
// another program. A wait runs nothing of the program meanwhile: it is bounded and then
// refused in the user's words; the thread's waiter, when it has one, is told of a wait that
// lasts. A database reached through a server takes no turn: the server orders its own locks.
class WriteTurn
{
public:
    static constexpr std::chrono::milliseconds DefaultBound{15000};

    // Raises IBError, in the user's words, when the turn did not come within the bound.
    explicit WriteTurn(const QString &databaseName, std::chrono::milliseconds bound = DefaultBound);
    ~WriteTurn();

    WriteTurn(const WriteTurn &) = delete;
    WriteTurn &operator=(const WriteTurn &) = delete;

    // False for a database that has no turns (on a server, or a file system without locks).
    bool held() const { return !m_file.isEmpty(); }

    // Whether this thread holds a turn on any database now.
    static bool heldByThisThread();
    // The waiter told of this thread's waits for a turn (null: none). The window library sets
    // one on the thread of the windows.
    static void setWaiter(WriteTurnWaiter *waiter);
    static WriteTurnWaiter *waiter();

private:
    // The turn on the file is this object's.
    void holdOn(const QString &file);

    QString m_file;   // empty when no turn was taken
};

} // namespace orv
