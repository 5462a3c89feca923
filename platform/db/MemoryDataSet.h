#pragma once

#include "DataSet.h"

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

protected:
    void internalOpen() override;
    void internalRefresh() override {}
};

} // namespace orv
