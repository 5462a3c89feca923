#pragma once

#include <QtCore/QString>

#include <vector>

namespace orv::report {

// Print attributes of the matrix printer, combinable.
enum TextStyle : unsigned char {
    Plain = 0,
    Bold = 0x01,
    Italic = 0x02,
    Underline = 0x04,
    Superscript = 0x08,
    Subscript = 0x10,
    Expanded = 0x20,
};

// One page of a text report: lines of a fixed number of columns, each character with its
// print attributes. Texts placed outside the grid are cut off.
class TextPage
{
public:
    TextPage(int lines, int columns);

    int lineCount() const { return int(m_lines.size()); }
    int columnCount() const { return m_columns; }

    // Puts the text into the width columns from the column of a line (alignment Qt::AlignLeft,
    // AlignRight or AlignHCenter); a longer text is cut to the width. Blanks of the text
    // overwrite what is there, so later fields win.
    void put(int line, int column, int width, const QString &text, int alignment = 0x0001, unsigned char style = Plain);
    // Repeats a character across columns [from, to] of a line.
    void rule(int line, int from, int to, QChar character);

    QString line(int index) const { return m_lines[std::size_t(index)].text; }
    unsigned char style(int line, int column) const { return m_lines[std::size_t(line)].styles[std::size_t(column)]; }

private:
    struct Line
    {
        QString text;
        std::vector<unsigned char> styles;
    };
    int m_columns;
    std::vector<Line> m_lines;
};

} // namespace orv::report
