#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv {

// A statement with its ":NAME" placeholders replaced by "?" and the names in order of
// appearance (a name used twice appears twice). Placeholders inside quoted text, quoted
// identifiers and comments are left alone.
struct ParsedSql {
    QString text;
    QStringList names;
};

ParsedSql parseSqlParams(const QString &sql);

} // namespace orv
