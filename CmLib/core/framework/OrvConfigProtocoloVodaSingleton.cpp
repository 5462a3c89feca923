/*
 * Takes the one shared configuration from the inherited accessor and casts it to this program's
 * interface, so no second instance arises.
 */
#include "CmLib/core/framework/OrvConfigProtocoloVodaSingleton.h"

#include "CmLib/core/framework/IOrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/InterfaceCast.h"

std::shared_ptr<IOrvConfigProtocoloVoda> TOrvConfigProtocoloVodaSingleton::GetConfigProtocoloVoda()
{
    return orv::interfaceCast<IOrvConfigProtocoloVoda>(GetConfig());
}
