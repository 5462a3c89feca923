#pragma once

#include <QtCore/QString>

// How the search conditions dialog narrows a select statement. Keywords count only at the
// statement's own level: WHERE or ORDER BY inside a literal, a quoted name, a comment or a
// sub-select is no clause of the statement.
namespace orv::ui {

// The statement before its ORDER BY (all of it when it has none).
QString GetSQLWithoutOrder(const QString &sql);

// The WHERE clause of a statement without ORDER BY: from WHERE up to a GROUP BY, HAVING or
// PLAN that follows it, or to the end; empty without WHERE.
QString GetWhereClause(const QString &baseSql);

// What a condition on a field of the statement's result is written on: the expression of the
// select-list item that the field's name aliases ("C.NOME AS NOME_CLIENTE" gives C.NOME for
// NOME_CLIENTE), or the qualified column it names ("C.NOME" for NOME), else the field name.
QString ColumnExpression(const QString &fieldName, const QString &baseSql);

// The statement with the conditions added to its WHERE clause (" AND " after an existing
// one, else " WHERE "), before a GROUP BY, HAVING or PLAN, its ORDER BY kept at the end.
// Empty conditions leave it as it is.
QString StatementWithConditions(const QString &sql, const QString &conditions);

} // namespace orv::ui
