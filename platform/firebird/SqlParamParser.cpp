/*
 * Turns named placeholders into positional ones in a single left-to-right pass, where quoted runs
 * and comments are copied whole so that a colon inside them is never examined.
 */
#include "platform/firebird/SqlParamParser.h"

namespace orv {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

ParsedSql parseSqlParams(const QString &sql)
{
    ParsedSql result;
    result.text.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Also moves the cursor to `end`, which must lie past `i` or the loop would not advance.
    auto copyUntil = [&](qsizetype end) {
        result.text += QStringView(sql).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quote inside is written twice, which reads as closing and reopening.
            qsizetype end = sql.indexOf(c, i + 1);
            copyUntil(end < 0 ? n : end + 1);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(end < 0 ? n : end + 1);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char(':') && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end]))
                ++end;
            // With ":ID)" at i = 4, `end` stops at 7 and the two characters from 5 are the name.
            result.names << sql.mid(i + 1, end - i - 1);
            result.text += QLatin1Char('?');
            i = end;
        } else {
            result.text += c;
            ++i;
        }
    }
    return result;
}

} // namespace orv
