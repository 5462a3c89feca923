#pragma once

#include <QtCore/QString>

namespace orv {

// Counts come back from the engine as 64-bit numbers; the system's statements read them as
// integers, so every COUNT(...) of a statement is wrapped in CAST(... as INTEGER) unless all
// of them already are. COUNT is matched as a whole word, its closing parenthesis by balance.
bool countNeedsCast(const QString &text);
QString rewriteCountSql(const QString &text);

} // namespace orv
