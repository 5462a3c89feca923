#include "OrvConfigProtocoloVodaSingleton.h"

#include "IOrvConfigProtocoloVoda.h"
#include "InterfaceCast.h"

std::shared_ptr<IOrvConfigProtocoloVoda> TOrvConfigProtocoloVodaSingleton::GetConfigProtocoloVoda()
{
    return orv::interfaceCast<IOrvConfigProtocoloVoda>(GetConfig());
}
