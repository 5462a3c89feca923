#pragma once

#include "platform/firebird/IBDataSet.h"

// The query component forms name (a dataset over SQL).
class TCmQuery : public orv::IBDataSet
{
    Q_OBJECT

public:
    explicit TCmQuery(QObject *owner = nullptr) : orv::IBDataSet(owner) {}
};
