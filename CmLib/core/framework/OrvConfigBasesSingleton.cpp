#include "OrvConfigBasesSingleton.h"

#include "IOrvConfigBases.h"
#include "InterfaceCast.h"

std::shared_ptr<IOrvConfigBases> TOrvConfigBasesSingleton::GetConfigBases()
{
    return orv::interfaceCast<IOrvConfigBases>(GetConfig());
}
