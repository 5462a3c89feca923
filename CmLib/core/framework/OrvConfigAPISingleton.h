#pragma once

#include "OrvConfigSingleton.h"

class IOrvConfigAPI;

class TOrvConfigAPISingleton : public TOrvConfigSingleton
{
public:
    static std::shared_ptr<IOrvConfigAPI> GetConfigAPI();
};
