/*
 * Answers the configuration held by the base singleton, seen through the IOrvConfigAPI interface.
 */
#include "CmLib/core/framework/OrvConfigAPISingleton.h"

#include "CmLib/core/framework/IOrvConfigAPI.h"
#include "CmLib/core/framework/InterfaceCast.h"

std::shared_ptr<IOrvConfigAPI> TOrvConfigAPISingleton::GetConfigAPI()
{
    return orv::interfaceCast<IOrvConfigAPI>(GetConfig());
}
