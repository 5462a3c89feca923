/*
 * Adds IOrvConfigCommon access on top of the IOrvConfigBases access it inherits.
 */
#pragma once

#include "CmLib/core/framework/OrvConfigBasesSingleton.h"

class IOrvConfigCommon;

class TOrvConfigCommonSingleton : public TOrvConfigBasesSingleton
{
public:
    static std::shared_ptr<IOrvConfigCommon> GetConfigCommon();
};
