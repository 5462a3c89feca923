#pragma once

#include "IOrvConfigCommon.h"
#include "OrvConfigBases.h"

class TOrvConfigCommon : public TOrvConfigBases, public virtual IOrvConfigCommon
{
};
