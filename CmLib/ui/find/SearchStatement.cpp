#include "CmLib/ui/find/SearchStatement.h"

#include "CmLib/core/data/SqlText.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <iterator>

namespace orv::ui {

namespace {

// The clauses that follow WHERE in a select, before ORDER BY.
constexpr QStringView clausesAfterWhere[] = {u"GROUP BY", u"HAVING", u"PLAN"};

// Where the WHERE clause ends: the first clause that follows it at the statement's level.
qsizetype whereClauseEnd(const QString &baseSql, qsizetype from)
{
    qsizetype end = baseSql.size();
    for (QStringView clause : clausesAfterWhere)
        if (const sql::TextSpan span = sql::findTopLevel(baseSql, clause, from); span.found())
            end = std::min(end, span.start);
    return end;
}

// Where the conditions go: after the WHERE clause, else after the FROM clause.
struct WherePlace
{
    bool hasWhere = false;
    qsizetype start = 0;  // of WHERE
    qsizetype end = 0;    // where the clause ends
};

WherePlace wherePlace(const QString &baseSql)
{
    const sql::TextSpan from = sql::findTopLevel(baseSql, u"FROM");
    const sql::TextSpan where = sql::findTopLevel(baseSql, u"WHERE", from.found() ? from.end : 0);
    if (where.found())
        return {true, where.start, whereClauseEnd(baseSql, where.end)};
    const qsizetype end = whereClauseEnd(baseSql, from.found() ? from.end : 0);
    return {false, end, end};
}

// A select list's leading words that belong to no item.
QString withoutSelectOptions(const QString &item)
{
    static const QRegularExpression options(
        QStringLiteral("^\\s*(?:(?:FIRST|SKIP)\\s+(?:\\([^)]*\\)|\\S+)\\s+)*(?:(?:DISTINCT|ALL)\\s+)?"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(item).remove(options);
}

bool isAliasAt(const QString &sql, qsizetype at, const QString &fieldName)
{
    while (at < sql.size() && sql[at].isSpace())
        ++at;
    const qsizetype end = at + fieldName.size();
    if (end > sql.size() || QStringView(sql).mid(at, fieldName.size()).compare(fieldName, Qt::CaseInsensitive) != 0)
        return false;
    return end == sql.size() || !sql::isWordChar(sql[end]);
}

// "C.NOME" or "C.\"NOME\"" for the field NOME.
bool isQualifiedColumn(const QString &item, const QString &fieldName)
{
    static const QRegularExpression column(QStringLiteral("^[A-Za-z0-9_$\"]+\\.\"?([A-Za-z0-9_$]+)\"?$"));
    const QRegularExpressionMatch match = column.match(item);
    return match.hasMatch() && match.captured(1).compare(fieldName, Qt::CaseInsensitive) == 0;
}

} // namespace

QString GetSQLWithoutOrder(const QString &sql)
{
    const sql::TextSpan order = sql::findTopLevel(sql, u"ORDER BY");
    return order.found() ? sql.left(order.start) : sql;
}

QString GetWhereClause(const QString &baseSql)
{
    const WherePlace place = wherePlace(baseSql);
    return place.hasWhere ? baseSql.mid(place.start, place.end - place.start) : QString();
}

QString ColumnExpression(const QString &fieldName, const QString &baseSql)
{
    const sql::TextSpan select = sql::findTopLevel(baseSql, u"SELECT");
    const qsizetype listStart = select.found() ? select.end : 0;
    const sql::TextSpan from = sql::findTopLevel(baseSql, u"FROM", listStart);
    const qsizetype listEnd = from.found() ? from.start : baseSql.size();
    QList<qsizetype> bounds = sql::findTopLevelChars(baseSql, u',', listStart, listEnd);
    bounds.prepend(listStart - 1);
    bounds.append(listEnd);
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        const qsizetype itemStart = bounds[i] + 1;
        const qsizetype itemEnd = bounds[i + 1];
        const auto expression = [&](qsizetype end) {
            const QString text = baseSql.mid(itemStart, end - itemStart);
            return (i == 0 ? withoutSelectOptions(text) : text).trimmed();
        };
        bool aliased = false;
        for (sql::TextSpan as = sql::findTopLevel(baseSql, u"AS", itemStart); as.found() && as.start < itemEnd;
             as = sql::findTopLevel(baseSql, u"AS", as.end)) {
            aliased = true;
            if (isAliasAt(baseSql, as.end, fieldName))
                return expression(as.start);
        }
        // A qualified column without alias is named after its column: the qualifier keeps
        // it apart from a column of the same name in another table of a join.
        if (!aliased && isQualifiedColumn(expression(itemEnd), fieldName))
            return expression(itemEnd);
    }
    return fieldName;
}

QString StatementWithConditions(const QString &sql, const QString &conditions)
{
    if (conditions.isEmpty())
        return sql;
    const QString base = GetSQLWithoutOrder(sql);
    const QString order = sql.mid(base.size());
    const WherePlace place = wherePlace(base);
    const QString after = base.mid(place.end);
    QString statement = base.left(place.end) + (place.hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + conditions;
    if (!after.trimmed().isEmpty())
        statement += u' ' + after;
    if (!order.isEmpty())
        statement += u' ' + order;
    return statement;
}

} // namespace orv::ui
