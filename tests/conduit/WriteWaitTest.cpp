// How long a sync waits for protocols other stations write, on a clock of the test's own: each
// protocol's rows held for a while, the sync's work between the waits taking its time too.
#include "conduit/WriteWait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = orv::voda::WriteWait::Clock;

// The rows of one protocol the sync meets: held that long from the moment it meets them (for
// good when not said), after the sync worked that long.
struct Meeting
{
    int protocolId;
    std::optional<std::chrono::milliseconds> held;
    std::chrono::seconds workBefore = 0s;
};

// The time and the rows the wait sees. The engine ends every wait 0.9 s before the time it was
// given (it counts whole seconds), a row still held told as one that was not.
class Rows
{
public:
    orv::voda::WriteWait::World world()
    {
        return {[this] { return m_now; },
                [this](int protocolId, std::chrono::seconds longest) {
                    EXPECT_EQ(protocolId, m_meeting.protocolId) << "waited for another protocol than the one met";
                    EXPECT_GE(longest, 1s);
                    const Clock::time_point end = m_now + longest - 900ms;
                    if (m_heldUntil && *m_heldUntil <= end) {
                        const Clock::time_point freed = std::max(*m_heldUntil, m_now);
                        m_waited += freed - m_now;
                        m_now = freed;
                        return true;
                    }
                    m_waited += end - m_now;
                    m_now = end;
                    return false;
                }};
    }

    void meet(const Meeting &meeting)
    {
        m_now += meeting.workBefore;
        m_meeting = meeting;
        m_heldUntil.reset();
        if (meeting.held)
            m_heldUntil = m_now + *meeting.held;
    }

    Clock::duration waited() const { return m_waited; }

private:
    Clock::time_point m_now{};
    Meeting m_meeting{};
    std::optional<Clock::time_point> m_heldUntil;
    Clock::duration m_waited{};
};

} // namespace

// Only the time spent waiting for rows counts, for one protocol and for all of a sync's; the
// sync fails on the first wait that runs out, naming that protocol and the bound it met, and
// never before the time its sentence says.
TEST(WriteWait, CountsTheWaitingForOneProtocolAndForAllOfASync)
{
    const struct {
        const char *name;
        std::vector<Meeting> meetings;
        int failsAt;                       // the meeting whose wait runs out; -1 none
        const char *told;                  // in the refusal
        std::chrono::milliseconds waited;  // in all, at the end
    } cases[] = {
        {"a row held for good", {{7, {}}}, 0, "O protocolo 7 está sendo alterado por outra estação há mais de 15 segundos", 15s},
        {"a row freed just before the bound", {{7, 14500ms}}, -1, "", 14500ms},
        {"short waits around a long redo", {{2, 10s}, {2, 4s, 600s}, {3, 10s, 600s}}, -1, "", 24s},
        {"the same protocol again, 15 s in all for it", {{5, 10s}, {5, {}, 1s}}, 1, "O protocolo 5 está sendo alterado", 15s},
        {"three protocols held 12 s each", {{1, 12s}, {2, 12s}, {3, 12s}}, 2,
         "A sincronização esperou mais de 30 segundos, ao todo, por protocolos que outras estações alteravam; o protocolo 3 "
         "ainda está sendo alterado.",
         30s},
        {"a row held for good after 20 s of others", {{1, 10s}, {2, 10s}, {4, {}}}, 2, "ao todo", 30s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        orv::voda::WriteWait wait(rows.world());
        wait.reset();
        int failed = -1;
        for (int i = 0; i < int(c.meetings.size()) && failed < 0; ++i) {
            rows.meet(c.meetings[i]);
            ASSERT_TRUE(wait.mayTryAgain(c.meetings[i].protocolId));
            if (!wait.waitFor(c.meetings[i].protocolId))
                failed = i;
        }
        EXPECT_EQ(failed, c.failsAt);
        EXPECT_EQ(rows.waited(), c.waited);
        if (failed >= 0)
            EXPECT_TRUE(wait.refusal().contains(QString::fromUtf8(c.told))) << wait.refusal().toStdString();
    }
}

// A sync undone ten times fails at the tenth, naming the protocol that undid it last; a new
// sync starts with nothing waited and nothing undone.
TEST(WriteWait, TheTenthUndoingFailsTheSyncAndANewSyncStartsAfresh)
{
    Rows rows;
    orv::voda::WriteWait wait(rows.world());
    for (int sync = 0; sync < 2; ++sync) {
        SCOPED_TRACE(sync);
        wait.reset();
        for (int undone = 1; undone < orv::voda::WriteWait::MostTries; ++undone)
            ASSERT_TRUE(wait.mayTryAgain(undone)) << undone;
        EXPECT_FALSE(wait.mayTryAgain(12));
        EXPECT_EQ(wait.refusal(), QStringLiteral("A sincronização foi desfeita 10 vezes por protocolos que outras "
                                                 "estações alteravam; por último, o protocolo 12."));
    }
    wait.reset();
    rows.meet({8, 14s});
    EXPECT_TRUE(wait.waitFor(8)) << "the waits of the last sync counted in the new one";
}
