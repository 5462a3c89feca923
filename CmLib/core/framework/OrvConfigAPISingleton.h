/*
 * Adds typed access to the configuration TOrvConfigSingleton holds.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigSingleton.h"

class IOrvConfigAPI;

class TOrvConfigAPISingleton : public TOrvConfigSingleton
{
public:
    static std::shared_ptr<IOrvConfigAPI> GetConfigAPI();
};
