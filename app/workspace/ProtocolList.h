#pragma once

#include "platform/db/MemoryDataSet.h"

// One of the workspace's two card lists (pending, courier): a memory table of the 16 fields a
// card, the itinerary and the receipts read. A missing date is carried as the zero date and
// shown blank.
class TProtocolList : public orv::MemoryDataSet
{
    Q_OBJECT

public:
    explicit TProtocolList(QObject *owner = nullptr);

    // The field names in the order a row is copied.
    static const QStringList &FieldNames();

    // Appends every row of a protocol query from its first (pending or courier; creatorField
    // names its creator's full name), all at once. Names and addresses upper-cased; a protocol
    // for somebody who is not a client carries its own name and address; a client with any
    // postal field filled gets its postal address.
    void AppendProtocols(orv::DataSet &protocols, const QString &creatorField);
    // Appends a copy of the current row of another list, posted.
    void AppendCopy(orv::DataSet &other);

    // "[ Saída ]" unless the protocol is a pickup ("S"): "[ Entrada ]".
    static QString EntregaRetirada(const QString &retirada);
    static QString Saida();
    static QString Entrada();
};
