#pragma once

#include "app/reports/ReceiptData.h"

#include <memory>

namespace orv {
class IBDatabase;
class IBTransaction;
}

// The receipts' page rows read a part of the protocols at a time (as many as one statement
// reads), for a print run that holds only the part it is printing: moveTo(row) makes a row
// of the whole run current, reading the next part when the row is past the one in hand, and
// starts again from the first part when an earlier row is asked for. Rows come in protocol,
// copy and page order, as BuildReceiptPages orders them; graphic pages only.
//
// Every part is read in one snapshot of the database, taken at the first read and held while
// the run lives: the walk that counts the pages and the walk that prints them read the same
// protocols, whatever is committed in between.
class ReceiptParts
{
public:
    ReceiptParts(orv::IBDatabase *database, const QStringList &ids, bool oneCopy);
    // Ends the snapshot.
    ~ReceiptParts();
    ReceiptParts(const ReceiptParts &) = delete;
    ReceiptParts &operator=(const ReceiptParts &) = delete;

    // False when the run has fewer rows.
    bool moveTo(int row);

    // The rows of the part in hand, and the current one's index among them.
    const QList<ReceiptPage> &pages() const { return m_pages; }
    const int *current() const { return &m_current; }

private:
    orv::IBDatabase *m_database;
    std::unique_ptr<orv::IBTransaction> m_snapshot;
    bool m_oneCopy;
    QList<QStringList> m_parts;
    qsizetype m_next = 0;    // the part read next
    int m_first = 0;         // the row number of the first row in hand
    ReceiptSource m_source;
    QList<ReceiptPage> m_pages;
    int m_current = 0;
};
