/*
 * Puts itself in front of the current waiter, forwards each notice to it and counts the
 * stillWaiting() ones.
 */
#include "tests/support/TurnWaitLook.h"

#include "platform/firebird/WriteTurn.h"

namespace orv::test {

TurnWaitLook::TurnWaitLook(int after, std::function<void()> look)
    : m_shown(orv::WriteTurn::waiter())
    , m_after(after)
    , m_look(std::move(look))
{
    orv::WriteTurn::setWaiter(this);
}

TurnWaitLook::~TurnWaitLook()
{
    // Restores the earlier waiter, so nested looks must end in reverse order.
    orv::WriteTurn::setWaiter(m_shown);
}

void TurnWaitLook::waitBegins(const QString &databaseName)
{
    if (m_shown)
        m_shown->waitBegins(databaseName);
}

void TurnWaitLook::stillWaiting()
{
    if (m_shown)
        m_shown->stillWaiting();
    // Equality makes the look run once, after forwarding.
    if (++m_told == m_after && m_look)
        m_look();
}

void TurnWaitLook::waitEnds()
{
    if (m_shown)
        m_shown->waitEnds();
}

} // namespace orv::test
