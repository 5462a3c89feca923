#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace orv::sql {

// A span of a statement's text: [start, end).
struct TextSpan
{
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

// Characters that continue an identifier.
bool isWordChar(QChar c);

// Whether a whole word starting at 'at' equals 'word', ignoring case.
bool isWordAt(const QString &text, qsizetype at, QStringView word);

// The first occurrence, at or after 'from', of a keyword or a run of keywords ("ORDER BY":
// words separated by any blank space) as whole words, ignoring case, at the statement's own
// level: never inside quoted text ('literals', "names"), comments or parentheses (a sub-select,
// a function's arguments). Not found: a span that is not found().
TextSpan findTopLevel(const QString &text, QStringView keywords, qsizetype from = 0);

// The positions of a character (a comma between the items of a list) at the statement's own
// level in [from, to); to < 0: to the end.
QList<qsizetype> findTopLevelChars(const QString &text, QChar c, qsizetype from = 0, qsizetype to = -1);

// The text in upper case except quoted literals and quoted names, which keep their case
// (upper-casing 'josé' would change the data the statement compares with).
QString upperOutsideQuotes(const QString &text);

} // namespace orv::sql
