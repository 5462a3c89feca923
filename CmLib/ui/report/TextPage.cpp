/*
 * Keeps a page as a grid in which each line has a text and a style array of the same length,
 * written together by index so that they stay in step.
 */
#include "CmLib/ui/report/TextPage.h"

#include <Qt>

namespace orv::report {

TextPage::TextPage(int lines, int columns)
    : m_columns(columns)
{
    m_lines.resize(std::size_t(lines), Line{QString(columns, QLatin1Char(' ')), std::vector<unsigned char>(std::size_t(columns), Plain)});
}

void TextPage::put(int line, int column, int width, const QString &text, int alignment, unsigned char style)
{
    if (line < 0 || line >= lineCount() || width <= 0)
        return;
    const QString cut = text.left(width);
    // With column 5, width 10 and "abc", right alignment starts at 12 and centring at 8, the odd
    // blank going to the right.
    int start = column;
    if (alignment & Qt::AlignRight)
        start = column + width - int(cut.size());
    else if (alignment & Qt::AlignHCenter)
        start = column + (width - int(cut.size())) / 2;
    Line &target = m_lines[std::size_t(line)];
    for (int i = 0; i < cut.size(); ++i) {
        const int at = start + i;
        // Clipping goes character by character, so a text crossing the edge keeps its inner part.
        if (at < 0 || at >= m_columns)
            continue;
        target.text[at] = cut.at(i);
        target.styles[std::size_t(at)] = style;
    }
}

void TextPage::rule(int line, int from, int to, QChar character)
{
    if (to >= from)
        put(line, from, to - from + 1, QString(to - from + 1, character));
}

} // namespace orv::report
