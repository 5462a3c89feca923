#include "CmLib/core/data/CountRewrite.h"

#include "CmLib/core/data/SqlText.h"

#include <QtCore/QList>

#include <algorithm>

namespace orv {

namespace {

struct CountCall {
    qsizetype start;      // of the word COUNT
    qsizetype open;       // its opening parenthesis
    qsizetype close;      // its closing parenthesis
};

qsizetype skipSpaces(const QString &text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

// The parenthesis that closes the one at 'open' (quoted text skipped), or -1.
qsizetype matchingParenthesis(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0)
                return -1;
            i = end;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Where quoted text (literals and quoted names) ends, for each position that starts one.
QList<std::pair<qsizetype, qsizetype>> quotedRanges(const QString &text)
{
    QList<std::pair<qsizetype, qsizetype>> ranges;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\'') && c != QLatin1Char('"'))
            continue;
        const qsizetype end = text.indexOf(c, i + 1);
        ranges.append({i, end < 0 ? text.size() : end});
        if (end < 0)
            break;
        i = end;
    }
    return ranges;
}

QList<CountCall> countCalls(const QString &text)
{
    QList<CountCall> calls;
    constexpr QStringView count = u"COUNT";
    const auto quoted = quotedRanges(text);
    auto insideQuotes = [&](qsizetype at) {
        return std::any_of(quoted.begin(), quoted.end(),
                           [at](const auto &range) { return at > range.first && at < range.second; });
    };
    for (qsizetype at = text.indexOf(count, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(count, at + 1, Qt::CaseInsensitive)) {
        // A literal that reads "count(...)" is data, not a call.
        if (!sql::isWordAt(text, at, count) || insideQuotes(at))
            continue;
        const qsizetype open = skipSpaces(text, at + count.size());
        if (open >= text.size() || text[open] != QLatin1Char('('))
            continue;
        const qsizetype close = matchingParenthesis(text, open);
        if (close >= 0)
            calls.append({at, open, close});
    }
    return calls;
}

// Whether the count call is the first thing inside CAST( ... ).
bool insideCast(const QString &text, const CountCall &call)
{
    qsizetype at = call.start - 1;
    while (at >= 0 && text[at].isSpace())
        --at;
    if (at < 0 || text[at] != QLatin1Char('('))
        return false;
    --at;
    while (at >= 0 && text[at].isSpace())
        --at;
    return sql::isWordAt(text, at - 3, u"CAST");
}

} // namespace

bool countNeedsCast(const QString &text)
{
    const QList<CountCall> calls = countCalls(text);
    if (calls.isEmpty())
        return false;
    const auto cast = std::count_if(calls.begin(), calls.end(), [&](const CountCall &c) { return insideCast(text, c); });
    return cast != calls.size();
}

QString rewriteCountSql(const QString &text)
{
    if (!countNeedsCast(text))
        return text;
    // Every call is wrapped, those already cast too (casting twice is valid); after one
    // rewrite all counts are cast and the text stays as it is.
    const QList<CountCall> calls = countCalls(text);
    QString result;
    qsizetype copied = 0;
    for (const CountCall &call : calls) {
        if (call.start < copied)
            continue;  // nested inside a call already wrapped
        result += QStringView(text).mid(copied, call.start - copied);
        result += QStringLiteral("CAST( ") + QStringView(text).mid(call.start, call.open - call.start) + QStringLiteral(" ( ")
                  + QStringView(text).mid(call.open + 1, call.close - call.open - 1) + QStringLiteral(" ) as INTEGER )");
        copied = call.close + 1;
    }
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace orv
