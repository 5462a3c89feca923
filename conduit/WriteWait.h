#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <chrono>
#include <functional>

namespace orv::voda {

class SyncDatabase;

// How long one sync waits for protocols other stations are writing, and how often it does a
// half again: only the time spent waiting for rows counts, never the sync's own work, however
// long a redo of thousands of signatures takes. A dispatcher's write lasts milliseconds; a row
// still written after 15 s of waiting for it is held by a window left open, and the sync fails
// rather than keep the courier waiting, naming the protocol it waited for.
class WriteWait
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds LongestForOne{15};   // waiting for one protocol
    static constexpr std::chrono::seconds LongestInAll{30};    // for all of one sync's
    static constexpr int MostTries = 10;                        // halves undone, the last failing the sync

    // What the wait needs of the world: the time, and a wait of at most `longest` (whole
    // seconds) for the protocol's row, true when the row was free at its end.
    struct World
    {
        std::function<Clock::time_point()> now;
        std::function<bool(int protocolId, std::chrono::seconds longest)> awaitProtocol;
    };

    // Waits on the database's rows, by the steady clock.
    explicit WriteWait(SyncDatabase &database);
    explicit WriteWait(World world);

    // A new sync: nothing waited, nothing undone.
    void reset();
    // Counts a half undone for the protocol: false when the sync may not do it again.
    bool mayTryAgain(int protocolId);
    // Waits until the other station's write on the protocol ends: false when the sync's time
    // for that protocol, or for all, ran out first, the row still written.
    bool waitFor(int protocolId);
    // Why the sync may go on no more, in the user's words, true to what it waited.
    QString refusal() const;

private:
    enum class Spent { Nothing, ForOne, InAll, Tries };

    World m_world;
    QHash<int, Clock::duration> m_waited;   // by protocol
    Clock::duration m_waitedInAll{};
    int m_tries = 0;
    int m_lastProtocol = 0;
    Spent m_spent = Spent::Nothing;
};

} // namespace orv::voda
