/*
 * Finds keywords and separators in SQL text without being misled by quotes, comments or nested
 * parentheses. The searches and the upper-casing first have classify label the characters of the
 * whole statement, then use those labels position by position. The labels are rebuilt on each
 * call, so nothing is kept between calls and a changed text needs no refresh.
 */
#include "CmLib/core/data/SqlText.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace orv::sql {

namespace {

constexpr int Quoted = -1;
constexpr int Comment = -2;

// For each character of the statement: the depth of parentheses it stands at, or Quoted
// (inside 'literal' or "name", the quotes included) or Comment (-- to the line's end, /* */).
// A doubled quote inside quoted text ends one quoted run and starts the next: both are quoted.
QList<int> classify(const QString &text)
{
    QList<int> levels(text.size(), 0);
    int depth = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        qsizetype end = -1;
        int kind = 0;
        if (c == u'\'' || c == u'"') {
            end = text.indexOf(c, i + 1);
            kind = Quoted;
        } else if (c == u'-' && next == u'-') {
            end = text.indexOf(u'\n', i + 2);
            kind = Comment;
        } else if (c == u'/' && next == u'*') {
            end = text.indexOf(QStringLiteral("*/"), i + 2);
            kind = Comment;
            // indexOf gives the star of the closing mark; the slash after it belongs to the
            // comment too.
            if (end >= 0)
                ++end;
        }
        if (kind != 0) {
            // A quote or comment that is never closed runs to the end of the text, so no keyword
            // is found in it.
            if (end < 0)
                end = n - 1;
            for (qsizetype k = i; k <= end; ++k)
                levels[k] = kind;
            i = end;
            continue;
        }
        // An unmatched closing parenthesis leaves the depth at 0, not below, where it would clash
        // with the negative marks. Decreasing before storing and increasing after puts both
        // parentheses at the outer level: "(a)" gives 0, 1, 0.
        if (c == u')' && depth > 0)
            --depth;
        levels[i] = depth;
        if (c == u'(')
            ++depth;
    }
    return levels;
}

} // namespace

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

bool isWordAt(const QString &text, qsizetype at, QStringView word)
{
    // Must come first, as the neighbour checks below index the text directly.
    if (at < 0 || at + word.size() > text.size())
        return false;
    if (QStringView(text).mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    // The neighbours decide whether the word is whole: ORDER is not found in BORDER or ORDER_ID.
    const bool starts = at == 0 || !isWordChar(text[at - 1]);
    const bool ends = at + word.size() == text.size() || !isWordChar(text[at + word.size()]);
    return starts && ends;
}

TextSpan findTopLevel(const QString &text, QStringView keywords, qsizetype from)
{
    const QList<QStringView> words = keywords.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QList<int> levels = classify(text);
    for (qsizetype at = qMax<qsizetype>(from, 0); at < text.size(); ++at) {
        if (levels[at] != 0 || !isWordAt(text, at, words.first()))
            continue;
        qsizetype end = at + words.first().size();
        bool whole = true;
        for (qsizetype w = 1; w < words.size() && whole; ++w) {
            qsizetype next = end;
            while (next < text.size() && text[next].isSpace())
                ++next;
            // At least one space must separate the words. The default Quoted makes the end of the
            // text a mismatch. "SELECT a FROM t ORDER  BY a" gives the span [16, 25), both spaces
            // included.
            whole = next > end && levels.value(next, Quoted) == 0 && isWordAt(text, next, words[w]);
            end = next + words[w].size();
        }
        if (whole)
            return {at, end};
    }
    return {};
}

QList<qsizetype> findTopLevelChars(const QString &text, QChar c, qsizetype from, qsizetype to)
{
    // Labels cover the whole text even when from is greater than 0, so a quote or parenthesis
    // opened earlier still counts. In "a, f(b, c), d" the commas found are at 1 and 10.
    const QList<int> levels = classify(text);
    const qsizetype end = to < 0 ? text.size() : qMin(to, text.size());
    QList<qsizetype> positions;
    for (qsizetype at = qMax<qsizetype>(from, 0); at < end; ++at)
        if (text[at] == c && levels[at] == 0)
            positions << at;
    return positions;
}

QString upperOutsideQuotes(const QString &text)
{
    const QList<int> levels = classify(text);
    QString result = text;
    // Comments are upper-cased as well. QChar::toUpper maps one character to one, so the labels
    // stay aligned with the result.
    for (qsizetype i = 0; i < result.size(); ++i)
        if (levels[i] != Quoted)
            result[i] = result[i].toUpper();
    return result;
}

} // namespace orv::sql
