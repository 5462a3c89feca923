#pragma once

#include <QtCore/QString>

namespace orv {

// Points the embedded engine at the project's Firebird root (ServerMode = SuperClassic, so
// several processes share one database file) and at a lock folder every process of the
// user shares. Runs once, before the first client call; values already in the environment
// win, so an installation or a test can choose its own.
void ensureFirebirdEnvironment();
// The same with the root looked for beside another module than the running program (a
// library loaded by a program of someone else's, such as the conduit in the HotSync
// Manager). Only the first call of the process decides.
void ensureFirebirdEnvironment(const QString &moduleFolder);

// The root and lock folders in effect after ensureFirebirdEnvironment().
QString firebirdRootFolder();
QString firebirdLockFolder();

} // namespace orv
