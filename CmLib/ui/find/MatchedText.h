#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace orv::ui {

// A stretch of a cell's text, drawn bold when it matches what the user typed.
struct TextRun
{
    QString text;
    bool matched = false;
    bool operator==(const TextRun &) const = default;
};

// Where the typed pattern occurs in a text, ignoring case: the start (0-based) of every
// occurrence, overlapping ones included ("aa" in "aaa" starts at 0 and 1). An empty pattern
// occurs nowhere.
QList<qsizetype> matchStarts(const QString &text, const QString &pattern);

// The text cut into runs of matched and unmatched characters; a character is matched when
// an occurrence of the pattern covers it.
QList<TextRun> matchedRuns(const QString &text, const QString &pattern);

} // namespace orv::ui
