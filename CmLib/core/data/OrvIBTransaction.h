#pragma once

#include "platform/firebird/IBTransaction.h"

// The system's name for the transaction component.
class TOrvIBTransaction : public orv::IBTransaction
{
    Q_OBJECT

public:
    explicit TOrvIBTransaction(QObject *owner = nullptr) : orv::IBTransaction(owner) {}
};
