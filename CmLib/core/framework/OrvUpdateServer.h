#pragma once

#include <QtCore/QString>

// The address of the maker's update server: scheme and host (and a port when it has one),
// without a trailing "/". The callers add their own path and query: the desktop program's
// update check and the updater Auto ask the same server.
//
// The environment variable ORV_UPDATE_SERVER, when set and not empty, names another server
// (a mirror, a test server on 127.0.0.1); otherwise it is the maker's.
QString OrvUpdateServerAddress();
