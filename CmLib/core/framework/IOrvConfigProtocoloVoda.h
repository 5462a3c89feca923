#pragma once

#include "IOrvConfigCommon.h"

// The desktop program's configuration, kept in connection.ini.
class IOrvConfigProtocoloVoda : public virtual IOrvConfigCommon
{
};
