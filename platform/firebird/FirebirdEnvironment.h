#pragma once

#include <QtCore/QString>

namespace orv {

// Points the client at a Firebird root (the remote provider alone: a database file is reached
// through the lock folder's server, LocalServer, whose keeper ships in the root) and at a lock
// folder every process of the user shares, and so one local server. The first call of the
// process decides, before the first client call; values already in the environment win, so an
// installation or a test can choose its own.
//
// Without a root the one beside the running program is taken (the build's own for test
// programs); a library loaded into another program passes the root it ships beside itself.
void ensureFirebirdEnvironment();
void ensureFirebirdEnvironment(const QString &rootFolder);

// Whether this process prepared the client (and so may have used it).
bool firebirdClientStarted();

// The root and lock folders in effect after ensureFirebirdEnvironment().
QString firebirdRootFolder();
QString firebirdLockFolder();

} // namespace orv
