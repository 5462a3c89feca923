#pragma once

#include "platform/db/MemoryDataSet.h"

// The system's name for the memory table.
class TOrvMemoryData : public orv::MemoryDataSet
{
    Q_OBJECT

public:
    explicit TOrvMemoryData(QObject *owner = nullptr) : orv::MemoryDataSet(owner) {}
};
