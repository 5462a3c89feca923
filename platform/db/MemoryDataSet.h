#pragma once

#include "platform/db/DataSet.h"

#include <vector>

namespace orv {

// A dataset held in memory: its fields are the ones added to it, opening starts it empty,
// and it sorts on one or several fields.
class MemoryDataSet : public DataSet
{
    Q_OBJECT

public:
    explicit MemoryDataSet(QObject *owner = nullptr);
    ~MemoryDataSet() override;

    // Sorts on fields named with ";" between them, all ascending or all descending; texts
    // compared with or without case. The cursor goes to the first row.
    void sortOnFields(const QString &fieldNames, bool caseInsensitive = true, bool descending = false);
    // Removes every row.
    void emptyTable();
    // Appends many rows at once, as one change: each row's values in the order of the data
    // fields, each converted to its field's type and size. Where appending and posting row by
    // row tells the controls of every step (and a filtered table shifts its whole view each
    // time), this tells them once; the cursor goes to the first row. A value its field refuses
    // raises before any row is added.
    void appendRows(std::vector<QList<QVariant>> values);

protected:
    void internalOpen() override;
    void internalRefresh() override {}
};

} // namespace orv
