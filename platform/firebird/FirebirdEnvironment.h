#pragma once

#include <QtCore/QString>

namespace orv {

// Points the embedded engine at the project's Firebird root (ServerMode = SuperClassic, so
// several processes share one database file) and at a lock folder every process of the
// user shares. Runs once, before the first client call; values already in the environment
// win, so an installation or a test can choose its own.
void ensureFirebirdEnvironment();

// The root and lock folders in effect after ensureFirebirdEnvironment().
QString firebirdRootFolder();
QString firebirdLockFolder();

} // namespace orv
