/*
 * Answers the configuration held by the base singletons, seen through the IOrvConfigCommon
 * interface.
 */
#include "CmLib/core/framework/OrvConfigCommonSingleton.h"

#include "CmLib/core/framework/IOrvConfigCommon.h"
#include "CmLib/core/framework/InterfaceCast.h"

std::shared_ptr<IOrvConfigCommon> TOrvConfigCommonSingleton::GetConfigCommon()
{
    return orv::interfaceCast<IOrvConfigCommon>(GetConfig());
}
