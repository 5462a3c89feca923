/*
 * Finds a typed pattern in a text and cuts the text into alternating matched and unmatched runs,
 * ready to be drawn one after the other.
 */
#include "CmLib/ui/find/MatchedText.h"

namespace orv::ui {

namespace {

// Upper case character by character, so that positions in both texts agree.
QString upperByCharacter(const QString &text)
{
    // QString::toUpper on the whole text can lengthen it, as "ß" becomes "SS", and would shift the
    // positions.
    QString upper = text;
    for (QChar &c : upper)
        c = c.toUpper();
    return upper;
}

} // namespace

QList<qsizetype> matchStarts(const QString &text, const QString &pattern)
{
    QList<qsizetype> starts;
    if (pattern.isEmpty())
        return starts;
    const QString upperText = upperByCharacter(text);
    const QString upperPattern = upperByCharacter(pattern);
    for (qsizetype at = upperText.indexOf(upperPattern); at >= 0; at = upperText.indexOf(upperPattern, at + 1))
        starts << at;
    return starts;
}

QList<TextRun> matchedRuns(const QString &text, const QString &pattern)
{
    // Marking single characters merges overlapping occurrences: "aa" in "baaa" starts at 1 and 2
    // and gives the runs "b" and "aaa".
    QList<bool> matched(text.size(), false);
    for (qsizetype start : matchStarts(text, pattern))
        for (qsizetype i = start; i < start + pattern.size(); ++i)
            matched[i] = true;
    QList<TextRun> runs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (runs.isEmpty() || runs.last().matched != matched[i])
            runs.append({QString(), matched[i]});
        runs.last().text += text[i];
    }
    return runs;
}

} // namespace orv::ui
