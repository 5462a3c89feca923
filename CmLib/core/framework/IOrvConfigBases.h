#pragma once

#include "CmLib/core/framework/IOrvConfigAPI.h"

class IOrvConfigItemString;

// The database connection and the settings programs with a database share.
class IOrvConfigBases : public virtual IOrvConfigAPI
{
public:
    virtual std::shared_ptr<IOrvConfigItemString> GetDatabaseName() const = 0;
    virtual std::shared_ptr<IOrvConfigItemInteger> GetMsgKeepAlive() const = 0;
    virtual std::shared_ptr<IOrvConfigItemString> GetAutoLoginUser() const = 0;
    virtual std::shared_ptr<IOrvConfigItemString> GetCastrelPath() const = 0;
    // The database administrator that creates databases and backs them up.
    virtual std::shared_ptr<IOrvConfigItemString> GetAdminUser() const = 0;
    virtual std::shared_ptr<IOrvConfigItemString> GetAdminPassword() const = 0;
};
