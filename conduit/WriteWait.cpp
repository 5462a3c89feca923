#include "conduit/WriteWait.h"
#include "conduit/SyncDatabase.h"

namespace orv::voda {

WriteWait::WriteWait(SyncDatabase &database)
    : m_database(database)
{
}

std::chrono::steady_clock::time_point WriteWait::deadline()
{
    if (!m_deadline)
        m_deadline = std::chrono::steady_clock::now() + Longest;
    return *m_deadline;
}

bool WriteWait::timeLeft()
{
    return std::chrono::steady_clock::now() < deadline();
}

void WriteWait::waitFor(int protocolId)
{
    const auto left = deadline() - std::chrono::steady_clock::now();
    m_database.awaitRows(QStringLiteral("select ID from PROTOCOLODIGI where ID = :ID with lock"), {{"ID", protocolId}},
                         std::chrono::ceil<std::chrono::seconds>(left));
}

} // namespace orv::voda
