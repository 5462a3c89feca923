#pragma once

#include <QtCore/QString>

// The host name of a dotted IPv4 address, or an empty text when the address is not valid or
// has no name. Safe on any thread.
QString OrvHostNameFromIP(const QString &address);
