/*
 * Defines the trace and theme settings that derived configurations build on. Initialize makes the
 * items once, and the getters hand out those same objects, so a value set through a getter is what
 * the next save writes.
 */
#include "CmLib/core/framework/OrvConfigAPI.h"

#include "CmLib/core/framework/OrvConfigItemBoolean.h"
#include "CmLib/core/framework/OrvConfigItemInteger.h"

void TOrvConfigAPI::Initialize()
{
    TOrvConfig::Initialize();
    // With no parent, each item has a key of its own; 10 and 3 apply when the file lacks the key.
    m_traceKeepDays = NewItem<TOrvConfigItemInteger>(nullptr, 10, QStringLiteral("TRACE_KEEP_DAYS"), QStringLiteral("TRACE_FILE"));
    m_traceFileLevel = NewItem<TOrvConfigItemInteger>(nullptr, 3, QStringLiteral("TRACE_FILE_LEVEL"), QStringLiteral("TRACE_FILE"));
    m_disableThemeManager = NewItem<TOrvConfigItemBoolean>(nullptr, false, QStringLiteral("DISABLE_THEME_MANAGER"), QStringLiteral("ORVAPI"));
}

std::shared_ptr<IOrvConfigItemInteger> TOrvConfigAPI::GetTraceKeepDays() const
{
    return m_traceKeepDays;
}

std::shared_ptr<IOrvConfigItemInteger> TOrvConfigAPI::GetTraceFileLevel() const
{
    return m_traceFileLevel;
}

std::shared_ptr<IOrvConfigItemBoolean> TOrvConfigAPI::GetDisableThemeManager() const
{
    return m_disableThemeManager;
}
