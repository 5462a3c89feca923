#pragma once

#include "CmLib/core/schema/OrvDBVersionCommon.h"

// The schema-version module of the protocol program: the common series plus "VODA.SQL".
class TOrvDBVersionVoda : public TOrvDBVersionCommon
{
    Q_OBJECT

public:
    explicit TOrvDBVersionVoda(QObject *owner = nullptr, bool bind = true);
};
