#include "app/reports/ReceiptParts.h"

#include "app/reports/ReceiptPages.h"
#include "app/reports/ReceiptQuery.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"

ReceiptParts::ReceiptParts(orv::IBDatabase *database, const QStringList &ids, bool oneCopy)
    : m_database(database)
    , m_snapshot(std::make_unique<orv::IBTransaction>())
    , m_oneCopy(oneCopy)
    , m_parts(ReceiptProtocolParts(ids))
{
    // A snapshot, where the system's transactions read what is committed: a protocol changed
    // between the count and the print would make them disagree.
    m_snapshot->setDefaultDatabase(database);
    m_snapshot->setParams({QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("read")});
}

ReceiptParts::~ReceiptParts()
{
    try {
        if (m_snapshot->inTransaction())
            m_snapshot->rollback();
    } catch (...) {
        // A lost connection takes its transaction with it.
    }
}

bool ReceiptParts::moveTo(int row)
{
    if (row < m_first) {
        m_next = 0;
        m_first = 0;
        m_pages.clear();
    }
    while (row >= m_first + m_pages.size()) {
        if (m_next >= m_parts.size())
            return false;
        m_first += int(m_pages.size());
        m_pages.clear();   // before the masters they point to
        m_source = ReadReceiptSource(m_database, m_snapshot.get(), m_parts[m_next++], m_oneCopy);
        m_pages = BuildReceiptPages(m_source, false);
    }
    m_current = row - m_first;
    return true;
}
