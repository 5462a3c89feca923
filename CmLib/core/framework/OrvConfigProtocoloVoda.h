#pragma once

#include "CmLib/core/framework/IOrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/OrvConfigCommon.h"

// connection.ini of the desktop program. Its items, in the order a new file lists them:
// [TRACE_FILE] TRACE_KEEP_DAYS, TRACE_FILE_LEVEL; [ORVAPI] DISABLE_THEME_MANAGER;
// [CONNECTION] DATABASENAME, MSG_KEEP_ALIVE; [AUTOLOGIN] USER; [NETPRINT] CASTREL_PATH.
class TOrvConfigProtocoloVoda : public TOrvConfigCommon, public virtual IOrvConfigProtocoloVoda
{
};
