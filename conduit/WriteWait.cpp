#include "conduit/WriteWait.h"
#include "conduit/SyncDatabase.h"

namespace orv::voda {

WriteWait::WriteWait(SyncDatabase &database)
    : m_database(database)
{
}

bool WriteWait::timeLeft()
{
    const auto now = std::chrono::steady_clock::now();
    if (!m_deadline)
        m_deadline = now + Longest;
    return now < *m_deadline;
}

void WriteWait::waitFor(int protocolId)
{
    if (!m_deadline)
        timeLeft();
    const auto left = *m_deadline - std::chrono::steady_clock::now();
    m_database.awaitRows(QStringLiteral("select ID from PROTOCOLODIGI where ID = :ID with lock"), {{"ID", protocolId}},
                         std::chrono::ceil<std::chrono::seconds>(left));
}

} // namespace orv::voda
