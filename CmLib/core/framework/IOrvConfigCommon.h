#pragma once

#include "IOrvConfigBases.h"

class IOrvConfigCommon : public virtual IOrvConfigBases
{
};
