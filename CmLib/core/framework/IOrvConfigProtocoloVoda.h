#pragma once

#include "CmLib/core/framework/IOrvConfigCommon.h"

// The desktop program's configuration, kept in connection.ini.
class IOrvConfigProtocoloVoda : public virtual IOrvConfigCommon
{
};
