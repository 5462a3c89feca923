#include "CmLib/core/data/OrderByRewrite.h"

#include "CmLib/core/data/SqlText.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <iterator>

namespace orv {

namespace {

// Words that never name a table or an alias ("LEFT" is listed twice, as it always was).
const char *const reservedWords[] = {
    "SELECT", "UPDATE", "DELETE", "AS", "FROM", "LEFT", "OUTER", "JOIN", "ON", "INNER", "RIGHT",
    "WHERE", "ORDER", "BY", "ASC", "DESC", "MONTH", "YEAR", "DISTINCT", "BETWEEN", "SUM",
    "GENERATOR", "PROCEDURE", "TRIGGER", "BEFORE", "AFTER", "INSERT", "EXTRACT", "IN", "DATABASE",
    "CREATE", "TABLE", "SET", "COMMIT", "WORK", "POSITION", "BEGIN", "END", "DECLARE", "DEC",
    "COUNT", "SUSPEND", "LEFT",
};

bool isReserved(const QString &upper)
{
    return std::any_of(std::begin(reservedWords), std::end(reservedWords),
                       [&](const char *word) { return upper == QLatin1String(word); });
}

// A word that can name a table or an alias: double quotes, digits, letters A to Z and
// underscores only, and no reserved word.
bool canNameTable(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QString upper = word.toUpper();
    for (QChar c : upper) {
        const bool ok = c == QLatin1Char('"') || c == QLatin1Char('_') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!ok)
            return false;
    }
    return !isReserved(upper);
}

// Characters that, before a word, make it part of a longer name or a qualified column.
bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('.');
}

QString firstWord(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ ,\r\n]"));
    const qsizetype end = text.indexOf(separators);
    return end < 0 ? text : text.left(end);
}

QString resolve(const QString &item, const QString &selectText)
{
    const QString head = item.section(QLatin1Char(' '), 0, 0);
    bool isNumber = false;
    if (head.toInt(&isNumber) >= 1 && isNumber)
        return item;

    const qsizetype dot = item.indexOf(QLatin1Char('.'));
    const QString qualifier = dot < 0 ? QString() : item.left(dot).remove(QLatin1Char('"'));
    const QString field = QString(dot < 0 ? item : item.mid(dot + 1)).remove(QLatin1Char('"'));

    QString result = qualifier;
    QString remaining = selectText;
    // An unqualified item is looked for from the statement's first FROM on: walking from its
    // second word would take a column of the select list ("select ID, NOME from ...") for the
    // table and qualify the field with it, which the engine rejects.
    if (qualifier.isEmpty()) {
        static const QRegularExpression from(QStringLiteral("\\bFROM\\b"), QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = from.match(selectText);
        if (match.hasMatch())
            remaining = selectText.mid(match.capturedEnd());
    }
    // The table is found as a whole word and without regard to case: a statement written in
    // lower case names the same tables as the field origins the engine reports in upper case,
    // and neither PROTOCOLO_ITEM nor a column P.CLIENTE is the table ITEM or CLIENTE.
    auto findNext = [&](QString &rest) {
        const QString patterns[] = {qualifier + QLatin1Char(' '), qualifier + QStringLiteral("\" ")};
        for (const QString &pattern : patterns) {
            for (qsizetype at = remaining.indexOf(pattern, 0, Qt::CaseInsensitive); at >= 0;
                 at = remaining.indexOf(pattern, at + 1, Qt::CaseInsensitive)) {
                if (!qualifier.isEmpty() && at > 0 && continuesName(remaining[at - 1]))
                    continue;
                rest = remaining.mid(at + pattern.size());
                return true;
            }
        }
        return false;
    };
    QString rest;
    while (findNext(rest)) {
        const QString word = firstWord(rest.trimmed());
        if (canNameTable(word))
            result = word;
        if (!result.isEmpty())
            break;
        remaining = rest;
    }
    if (result.isEmpty())
        return field;
    // An unqualified item found its table: that table's alias, when it has one, is the
    // qualifier the engine accepts.
    if (qualifier.isEmpty())
        return resolve(result + QLatin1Char('.') + field, selectText);
    return result + QLatin1Char('.') + field;
}

} // namespace

QString buildOrderBySql(const QString &selectText, const QString &orderByFields)
{
    const QStringList items = orderByFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (items.isEmpty())
        return selectText;
    QString text = selectText;
    // The statement's own ORDER BY: one inside a literal or a sub-select is not it.
    if (const sql::TextSpan orderBy = sql::findTopLevel(text, u"ORDER BY"); orderBy.found())
        text = text.left(orderBy.start).trimmed();
    text += QStringLiteral(" order by ") + resolve(items.first(), selectText);
    for (qsizetype k = 1; k < items.size(); ++k)
        text += QStringLiteral(", ") + resolve(items[k], selectText);
    return text;
}

} // namespace orv
