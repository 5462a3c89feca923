/*
 * Shares one settings object among its callers, built on the first call.
 */
#include "CmLib/core/schema/ISQLSettings.h"

namespace orv {

ISQLSettings &ISQLSettings::current()
{
    static ISQLSettings settings;
    return settings;
}

} // namespace orv
