#pragma once

#include <QtCore/QString>

namespace orv {

// Whose database server holds a database file that another server could not open: another
// server of this user (started by a program with another lock folder, named), another user's,
// or, where the system does not tell, another program. One Portuguese sentence with what to do.
class FileInUse
{
public:
    static QString told(const QString &database);
};

} // namespace orv
