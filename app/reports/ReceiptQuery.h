#pragma once

#include "app/reports/ReceiptData.h"

namespace orv {
class IBDatabase;
class IBTransaction;
}

// Protocol numbers per statement: Firebird refuses an IN list of 1,500 items or more, and a
// long list costs more than its length (1,000 numbers cost twenty times 100); 250 keeps the
// reading linear.
constexpr int receiptIdsPerQuery = 250;

// The receipt driver's master select for a list of protocol numbers: copy 1, and with two
// copies the union with copy 2, ordered by protocol.
QString ReceiptMasterSql(const QStringList &ids, bool oneCopy);

// The numbers of a list of protocol numbers as texts, each once, ascending; texts that are
// no numbers are left out.
QStringList ReceiptProtocolNumbers(const QStringList &ids);
// Those numbers in ascending parts of receiptIdsPerQuery, one statement's each.
QList<QStringList> ReceiptProtocolParts(const QStringList &ids);

// Reads what the receipts of the protocols print, on the transaction (started when it is
// not): the master rows in ascending protocol number (IDs that are not numbers are left
// out), every protocol's documents and every client's routes. Long lists are read in parts.
ReceiptSource ReadReceiptSource(orv::IBDatabase *database, orv::IBTransaction *transaction, const QStringList &ids,
                                bool oneCopy);
