/*
 * Creates a database with the administrator's login, then has the registered schema-version module
 * run its scripts on it by name. If that step raises, the new database is dropped and the same
 * error goes on to the caller. A version class must be registered beforehand, or the creation is
 * undone in this way.
 */
#include "CmLib/core/session/DatabaseCreation.h"

#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/schema/OrvDBVersionCommon.h"
#include "CmLib/core/schema/OrvDBVersionCommonSingleton.h"
#include "CmLib/core/session/AdministratorLogin.h"

namespace orv {

namespace {

constexpr int pageSize = 4096;

void dropDatabase(const QString &name, const AdministratorLogin &admin)
{
    try {
        // Dropping needs an open connection, hence the connection lines here and not the creation
        // clauses.
        TOrvIBDatabase database;
        database.setDatabaseName(name);
        database.setParams(admin.connectParams());
        database.open();
        database.dropDatabase();
    } catch (const std::exception &) {
        // The scripts' error is the one to report.
    }
}

} // namespace

QString databaseNameOf(const QString &server, const QString &file)
{
    return server.isEmpty() ? file : server + QLatin1Char(':') + file;
}

void createDatabaseWithSchema(const QString &databaseName)
{
    const AdministratorLogin admin = AdministratorLogin::FromConfig();
    {
        // The block ends this connection before the module opens its own on the same database.
        TOrvIBDatabase database;
        database.setDatabaseName(databaseName);
        database.setSqlDialect(3);
        database.setParams(admin.createParams(pageSize));
        database.createDatabase();
        database.close();
    }
    try {
        TOrvDBVersionCommonSingleton::GetInstance()->RunAllScripts(databaseName);
    } catch (...) {
        dropDatabase(databaseName, admin);
        throw;
    }
}

} // namespace orv
