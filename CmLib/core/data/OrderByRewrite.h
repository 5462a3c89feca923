#pragma once

#include <QtCore/QString>

namespace orv {

// The select text with its ordering replaced by the items of orderByFields (separated by
// ";"; each a field reference optionally followed by " ASC" or " DESC", or a column
// number). A qualified item takes the alias that follows its table in the statement; an
// unqualified one the first word of the statement that can name a table.
QString buildOrderBySql(const QString &selectText, const QString &orderByFields);

} // namespace orv
