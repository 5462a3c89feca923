/*
 * Adds IOrvConfigBases access to the configuration TOrvConfigSingleton holds.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigSingleton.h"

class IOrvConfigBases;

class TOrvConfigBasesSingleton : public TOrvConfigSingleton
{
public:
    static std::shared_ptr<IOrvConfigBases> GetConfigBases();
};
