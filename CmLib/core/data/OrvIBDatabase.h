#pragma once

#include "platform/firebird/IBDatabase.h"

// The system's name for the database connection component.
class TOrvIBDatabase : public orv::IBDatabase
{
    Q_OBJECT

public:
    explicit TOrvIBDatabase(QObject *owner = nullptr) : orv::IBDatabase(owner) {}
};
