/*
 * Answers the configuration held by the base singleton, seen through the IOrvConfigBases
 * interface.
 */
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"

#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/InterfaceCast.h"

std::shared_ptr<IOrvConfigBases> TOrvConfigBasesSingleton::GetConfigBases()
{
    return orv::interfaceCast<IOrvConfigBases>(GetConfig());
}
