#include "OrvConfigAPISingleton.h"

#include "IOrvConfigAPI.h"
#include "InterfaceCast.h"

std::shared_ptr<IOrvConfigAPI> TOrvConfigAPISingleton::GetConfigAPI()
{
    return orv::interfaceCast<IOrvConfigAPI>(GetConfig());
}
