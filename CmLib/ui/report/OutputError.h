#pragma once

#include <QtCore/QString>

namespace orv::report {

// An output's failure: the reason goes to the caller's error text (when it asked for one).
inline bool failWith(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace orv::report
