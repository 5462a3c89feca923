#pragma once

#include "app/reports/ReceiptData.h"

namespace orv {
class IBDatabase;
class IBTransaction;
}

// The receipts' page rows read a part of the protocols at a time (as many as one statement
// reads), for a print run that holds only the part it is printing: moveTo(row) makes a row
// of the whole run current, reading the next part when the row is past the one in hand, and
// starts again from the first part when an earlier row is asked for. Rows come in protocol,
// copy and page order, as BuildReceiptPages orders them; graphic pages only.
class ReceiptParts
{
public:
    ReceiptParts(orv::IBDatabase *database, orv::IBTransaction *transaction, const QStringList &ids, bool oneCopy);
    // Ends the transaction of a run that stopped before its last row.
    ~ReceiptParts();
    ReceiptParts(const ReceiptParts &) = delete;
    ReceiptParts &operator=(const ReceiptParts &) = delete;

    // False when the run has fewer rows; the transaction is then ended.
    bool moveTo(int row);

    // The rows of the part in hand, and the current one's index among them.
    const QList<ReceiptPage> &pages() const { return m_pages; }
    const int *current() const { return &m_current; }

private:
    orv::IBDatabase *m_database;
    orv::IBTransaction *m_transaction;
    bool m_oneCopy;
    QList<QStringList> m_parts;
    qsizetype m_next = 0;    // the part read next
    int m_first = 0;         // the row number of the first row in hand
    ReceiptSource m_source;
    QList<ReceiptPage> m_pages;
    int m_current = 0;
    bool m_reading = false;   // the transaction is the run's, not yet ended
};
