#include "app/reports/ReceiptParts.h"

#include "app/reports/ReceiptPages.h"
#include "app/reports/ReceiptQuery.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBTransaction.h"

ReceiptParts::ReceiptParts(orv::IBDatabase *database, orv::IBTransaction *transaction, const QStringList &ids,
                           bool oneCopy)
    : m_database(database), m_transaction(transaction), m_oneCopy(oneCopy), m_parts(ReceiptProtocolParts(ids))
{
}

ReceiptParts::~ReceiptParts()
{
    try {
        if (m_reading && m_transaction->inTransaction())
            m_transaction->rollback();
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
        if (m_next >= m_parts.size()) {
            m_reading = false;
            if (m_transaction->inTransaction())
                m_transaction->rollback();
            return false;
        }
        m_first += int(m_pages.size());
        m_pages.clear();   // before the masters they point to
        m_reading = true;
        m_source = ReadReceiptSource(m_database, m_transaction, m_parts[m_next++], m_oneCopy);
        m_pages = BuildReceiptPages(m_source, false);
    }
    m_current = row - m_first;
    return true;
}
