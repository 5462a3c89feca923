#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

// The data source placed on windows.
class TCmDataSource : public orv::DataSource
{
    Q_OBJECT

public:
    using orv::DataSource::DataSource;
};
