#pragma once

#include <chrono>
#include <optional>

namespace orv::voda {

class SyncDatabase;

// How long one sync waits, in all, for protocols other stations are writing: 15 s from the
// first it meets. A dispatcher's write lasts milliseconds; a row still written past that is
// held by a window left open, and the sync fails rather than keep the courier waiting.
class WriteWait
{
public:
    static constexpr std::chrono::seconds Longest{15};

    explicit WriteWait(SyncDatabase &database);

    // A new sync: its clock starts at the first row it meets.
    void reset() { m_deadline.reset(); }
    // Whether the sync may still wait; the first call starts its clock.
    bool timeLeft();
    // Waits until the other station's write on the protocol ends, or the sync's time is up.
    void waitFor(int protocolId);

private:
    // When the sync's waiting ends; the first call starts its clock.
    std::chrono::steady_clock::time_point deadline();

    SyncDatabase &m_database;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
};

} // namespace orv::voda
