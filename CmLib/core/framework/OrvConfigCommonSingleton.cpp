#include "OrvConfigCommonSingleton.h"

#include "IOrvConfigCommon.h"
#include "InterfaceCast.h"

std::shared_ptr<IOrvConfigCommon> TOrvConfigCommonSingleton::GetConfigCommon()
{
    return orv::interfaceCast<IOrvConfigCommon>(GetConfig());
}
