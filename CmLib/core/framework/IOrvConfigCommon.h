/*
 * Adds a level without members of its own above the database settings.
 */
#pragma once

#include "CmLib/core/framework/IOrvConfigBases.h"

class IOrvConfigCommon : public virtual IOrvConfigBases
{
};
