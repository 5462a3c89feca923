#pragma once

#include "platform/firebird/WriteTurnWaiter.h"

#include <functional>

namespace orv::test {

// A look at a program while its thread waits for a write turn, when nothing of the program
// runs but what the waiter does: every notice is passed on to the waiter that was set (the
// windows' own), and once the wait has been told `after` times, `look` runs (a picture, a
// check). Set for this thread while it lives.
class TurnWaitLook : public orv::WriteTurnWaiter
{
public:
    TurnWaitLook(int after, std::function<void()> look);
    ~TurnWaitLook() override;
    TurnWaitLook(const TurnWaitLook &) = delete;
    TurnWaitLook &operator=(const TurnWaitLook &) = delete;

    void waitBegins(const QString &databaseName) override;
    void stillWaiting() override;
    void waitEnds() override;

    bool looked() const { return m_told >= m_after; }

private:
    orv::WriteTurnWaiter *m_shown;
    int m_after;
    std::function<void()> m_look;
    int m_told = 0;
};

} // namespace orv::test
