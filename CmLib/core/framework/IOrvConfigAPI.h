#pragma once

#include "CmLib/core/framework/IOrvConfig.h"

class IOrvConfigItemBoolean;
class IOrvConfigItemInteger;

// The framework's own settings: trace files and the theme manager.
class IOrvConfigAPI : public virtual IOrvConfig
{
public:
    virtual std::shared_ptr<IOrvConfigItemInteger> GetTraceKeepDays() const = 0;
    virtual std::shared_ptr<IOrvConfigItemInteger> GetTraceFileLevel() const = 0;
    virtual std::shared_ptr<IOrvConfigItemBoolean> GetDisableThemeManager() const = 0;
};
