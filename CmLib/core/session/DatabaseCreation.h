#pragma once

#include <QtCore/QString>

namespace orv {

// The name of a database on a server ("server:file"); without a server, the file itself,
// which the lock folder's own local server opens.
QString databaseNameOf(const QString &server, const QString &file);

// Creates an empty database (the administrator of connection.ini, page size 4096) and runs
// every schema script of the registered schema-version module on it. When a script fails the
// half-built database is dropped before the error goes on, so that its name stays free and a
// later connection does not take it for an old schema. Errors raise.
void createDatabaseWithSchema(const QString &databaseName);

} // namespace orv
