/*
 * Reads the administrator's name and password from the configuration and words them in two ways:
 * as name=value lines for a connection or service, and as quoted clauses for creating a database.
 */
#include "CmLib/core/session/AdministratorLogin.h"

#include "CmLib/core/framework/IOrvConfigBases.h"
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"

namespace orv {

namespace {

QString quoted(const QString &text)
{
    // A quote inside the text is doubled so that it does not end the literal: a"b becomes "a""b".
    // The replacement works on a copy, since replace changes its string in place.
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

AdministratorLogin AdministratorLogin::FromConfig()
{
    const auto config = TOrvConfigBasesSingleton::GetConfigBases();
    return {config->GetAdminUser()->GetValue(), config->GetAdminPassword()->GetValue()};
}

QStringList AdministratorLogin::connectParams() const
{
    return {QStringLiteral("user_name=") + user, QStringLiteral("password=") + password};
}

QStringList AdministratorLogin::createParams(int pageSize) const
{
    return {QStringLiteral("USER ") + quoted(user), QStringLiteral("PASSWORD ") + quoted(password),
            QStringLiteral("PAGE_SIZE %1").arg(pageSize)};
}

} // namespace orv
