#pragma once

#include "OrvConfigCommonSingleton.h"

class IOrvConfigProtocoloVoda;

class TOrvConfigProtocoloVodaSingleton : public TOrvConfigCommonSingleton
{
public:
    static std::shared_ptr<IOrvConfigProtocoloVoda> GetConfigProtocoloVoda();
};
