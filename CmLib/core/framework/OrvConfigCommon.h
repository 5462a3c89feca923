/*
 * Joins TOrvConfigBases to the IOrvConfigCommon interface, without items of its own.
 */
#pragma once

#include "CmLib/core/framework/IOrvConfigCommon.h"
#include "CmLib/core/framework/OrvConfigBases.h"

class TOrvConfigCommon : public TOrvConfigBases, public virtual IOrvConfigCommon
{
};
