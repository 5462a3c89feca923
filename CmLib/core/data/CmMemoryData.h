#pragma once

#include "CmLib/core/data/OrvMemoryData.h"

// The memory table placed on forms.
class TCmMemoryData : public TOrvMemoryData
{
    Q_OBJECT

public:
    explicit TCmMemoryData(QObject *owner = nullptr) : TOrvMemoryData(owner) {}
};
