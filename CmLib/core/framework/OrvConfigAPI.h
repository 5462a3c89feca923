/*
 * Declares a configuration with two integer settings and one Boolean, offered to callers through
 * their interfaces. The getters answer null until Initialize has made the items.
 */
#pragma once

#include "CmLib/core/framework/IOrvConfigAPI.h"
#include "CmLib/core/framework/OrvConfig.h"

class TOrvConfigItemBoolean;
class TOrvConfigItemInteger;

class TOrvConfigAPI : public TOrvConfig, public virtual IOrvConfigAPI
{
public:
    std::shared_ptr<IOrvConfigItemInteger> GetTraceKeepDays() const override;
    std::shared_ptr<IOrvConfigItemInteger> GetTraceFileLevel() const override;
    std::shared_ptr<IOrvConfigItemBoolean> GetDisableThemeManager() const override;

protected:
    /* A derived class calls this first in its own Initialize, or these items would not exist. */
    void Initialize() override;

private:
    std::shared_ptr<TOrvConfigItemInteger> m_traceKeepDays;
    std::shared_ptr<TOrvConfigItemInteger> m_traceFileLevel;
    std::shared_ptr<TOrvConfigItemBoolean> m_disableThemeManager;
};
