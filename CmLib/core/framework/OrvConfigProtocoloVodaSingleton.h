/*
 * Hands out the shared configuration under the IOrvConfigProtocoloVoda interface, of which only
 * the name is needed here.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigCommonSingleton.h"

class IOrvConfigProtocoloVoda;

class TOrvConfigProtocoloVodaSingleton : public TOrvConfigCommonSingleton
{
public:
    static std::shared_ptr<IOrvConfigProtocoloVoda> GetConfigProtocoloVoda();
};
