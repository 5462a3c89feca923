#pragma once

#include <QtCore/QString>

namespace orv {

// Process-wide settings of the script runner, read at the start of every run; creating a
// runner puts the defaults back.
struct ISQLSettings
{
    QString terminator = QStringLiteral(";");
    QString characterSet = QStringLiteral("None");
    int dialect = 3;

    static ISQLSettings &current();
};

} // namespace orv
