/*
 * Adds the connection, automatic login, path and administrator settings to those of TOrvConfigAPI.
 * The items are made in Initialize and shared through the getters, which answer null before that.
 */
#include "CmLib/core/framework/OrvConfigBases.h"

#include "CmLib/core/framework/IOrvSystem.h"
#include "CmLib/core/framework/OrvConfigItemInteger.h"
#include "CmLib/core/framework/OrvConfigItemString.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"

void TOrvConfigBases::Initialize()
{
    // The base items come first, so they are also loaded and saved before these.
    TOrvConfigAPI::Initialize();
    // The default is a full path: program folder "/opt/app/" gives "/opt/app/orv.gdb". A save
    // writes defaults too, so that path then stays in the file even if the program folder moves.
    const QString defaultDatabase = TOrvSystemSingleton::GetSystem()->GetExeFolder() + QLatin1StringView(DefaultDatabaseFile);
    m_databaseName = NewItem<TOrvConfigItemString>(nullptr, defaultDatabase, QStringLiteral("DATABASENAME"), QStringLiteral("CONNECTION"));
    m_msgKeepAlive = NewItem<TOrvConfigItemInteger>(nullptr, 0, QStringLiteral("MSG_KEEP_ALIVE"), QStringLiteral("CONNECTION"));
    m_autoLoginUser = NewItem<TOrvConfigItemString>(nullptr, QString(), QStringLiteral("USER"), QStringLiteral("AUTOLOGIN"));
    m_castrelPath = NewItem<TOrvConfigItemString>(nullptr, QString(), QStringLiteral("CASTREL_PATH"), QStringLiteral("NETPRINT"));
    m_adminUser = NewItem<TOrvConfigItemString>(nullptr, QStringLiteral("SYSDBA"), QStringLiteral("ADMIN_USER"), QStringLiteral("CONNECTION"));
    // Read-only stops the item from being written; loading ignores the flag, so a value put in the
    // file by hand still applies.
    m_adminUser->SetReadOnly(true);
    m_adminPassword = NewItem<TOrvConfigItemString>(nullptr, QStringLiteral("tulipwind"), QStringLiteral("ADMIN_PASSWORD"), QStringLiteral("CONNECTION"));
    m_adminPassword->SetReadOnly(true);
}

std::shared_ptr<IOrvConfigItemString> TOrvConfigBases::GetDatabaseName() const
{
    return m_databaseName;
}

std::shared_ptr<IOrvConfigItemInteger> TOrvConfigBases::GetMsgKeepAlive() const
{
    return m_msgKeepAlive;
}

std::shared_ptr<IOrvConfigItemString> TOrvConfigBases::GetAutoLoginUser() const
{
    return m_autoLoginUser;
}

std::shared_ptr<IOrvConfigItemString> TOrvConfigBases::GetCastrelPath() const
{
    return m_castrelPath;
}

std::shared_ptr<IOrvConfigItemString> TOrvConfigBases::GetAdminUser() const
{
    return m_adminUser;
}

std::shared_ptr<IOrvConfigItemString> TOrvConfigBases::GetAdminPassword() const
{
    return m_adminPassword;
}
