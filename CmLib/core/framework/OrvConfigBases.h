#pragma once

#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/OrvConfigAPI.h"

class TOrvConfigItemString;

// The default database is a file in the program folder, served by the local server of the
// programs that share its lock folder; "host:path" names a database on a Firebird server.
// The administrator ([CONNECTION] ADMIN_USER and ADMIN_PASSWORD, SYSDBA and the product's
// password by default) is read when an office sets it and never written into the file.
class TOrvConfigBases : public TOrvConfigAPI, public virtual IOrvConfigBases
{
public:
    std::shared_ptr<IOrvConfigItemString> GetDatabaseName() const override;
    std::shared_ptr<IOrvConfigItemInteger> GetMsgKeepAlive() const override;
    std::shared_ptr<IOrvConfigItemString> GetAutoLoginUser() const override;
    std::shared_ptr<IOrvConfigItemString> GetCastrelPath() const override;
    std::shared_ptr<IOrvConfigItemString> GetAdminUser() const override;
    std::shared_ptr<IOrvConfigItemString> GetAdminPassword() const override;

    // The database file used when connection.ini names none.
    static constexpr const char *DefaultDatabaseFile = "orv.gdb";

protected:
    void Initialize() override;

private:
    std::shared_ptr<TOrvConfigItemString> m_databaseName;
    std::shared_ptr<TOrvConfigItemInteger> m_msgKeepAlive;
    std::shared_ptr<TOrvConfigItemString> m_autoLoginUser;
    std::shared_ptr<TOrvConfigItemString> m_castrelPath;
    std::shared_ptr<TOrvConfigItemString> m_adminUser;
    std::shared_ptr<TOrvConfigItemString> m_adminPassword;
};
