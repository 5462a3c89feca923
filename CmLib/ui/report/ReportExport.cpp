/*
 * Exports the texts of a prepared report as plain text, CSV, a BIFF2 worksheet or RTF; lines,
 * frames, fills and pictures are left out. placedRows rebuilds rows from the positions of the
 * texts on a page. exportText uses those positions to set its columns, while the other formats
 * take reportRows, which keeps only the order. The text is written as Windows-1252 bytes.
 */
#include "CmLib/ui/report/ReportExport.h"

#include "CmLib/ui/report/PreparedReport.h"
#include "platform/rtl/Windows1252.h"

#include <algorithm>
#include <cmath>

namespace orv::report {

namespace {

constexpr double sameRow = 0.5;          // millimetres
constexpr double millimetresPerColumn = 2.0;

struct Placed
{
    double top, left;
    QString text;
};

// Groups a page's texts into rows from top to bottom, each ordered from left to right. Carriage
// returns become blanks here; line feeds stay, for each export to treat in its own way.
std::vector<std::vector<Placed>> placedRows(const ReportPage &page)
{
    std::vector<Placed> texts;
    for (const ReportItem &item : page.items)
        if (const auto *text = std::get_if<ReportText>(&item))
            texts.push_back({text->box.top(), text->box.left(), QString(text->text).replace(QLatin1Char('\r'), QLatin1Char(' '))});
    std::stable_sort(texts.begin(), texts.end(), [](const Placed &a, const Placed &b) { return a.top < b.top; });
    std::vector<std::vector<Placed>> rows;
    for (const Placed &text : texts) {
        // The distance is taken from the row's first text, not the previous one, so small steps
        // don't chain: tops 10.0 and 10.4 share a row, 10.6 starts another.
        if (rows.empty() || text.top - rows.back().front().top > sameRow)
            rows.emplace_back();
        rows.back().push_back(text);
    }
    // Sorting by left has to wait until the rows are complete, because the grouping relies on
    // front() being the topmost text.
    for (auto &row : rows)
        std::stable_sort(row.begin(), row.end(), [](const Placed &a, const Placed &b) { return a.left < b.left; });
    return rows;
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes
// inside: a "b" becomes "a ""b""".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Low byte first, as BIFF stores its numbers: 0x0204 is written as 04 02.
void appendWord(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void appendRecord(QByteArray &out, quint16 type, const QByteArray &body)
{
    appendWord(out, type);
    appendWord(out, quint16(body.size()));
    out += body;
}

// Keeps the output in ASCII: é, byte 0xE9, becomes \'e9. Backslashes and braces are escaped
// because RTF would read them as its own syntax.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const char c : toWindows1252(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
        } else if (c == '\n')
            out += "\\line ";
        else if (byte >= 0x80)
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

} // namespace

std::vector<std::vector<QStringList>> reportRows(const PreparedReport &report)
{
    std::vector<std::vector<QStringList>> pages;
    for (const ReportPage &page : report.pages) {
        std::vector<QStringList> rows;
        for (const auto &row : placedRows(page)) {
            QStringList texts;
            for (const Placed &text : row)
                texts << text.text;
            rows.push_back(texts);
        }
        pages.push_back(rows);
    }
    return pages;
}

QByteArray exportText(const PreparedReport &report)
{
    QByteArray out;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        // The form feed stands between pages, so none follows the last.
        if (p > 0)
            out += '\f';
        for (const auto &row : placedRows(report.pages[p])) {
            QString line;
            for (const Placed &text : row) {
                // A text 30 mm from the left belongs in column 15: after 10 characters it gets 5
                // blanks, after 20 just one, and it then starts further right than its place.
                const int column = int(std::lround(text.left / millimetresPerColumn));
                // A text never overwrites the one before it: at least one blank between them.
                line += QString(std::max<int>(line.isEmpty() ? column : 1, column - int(line.size())), QLatin1Char(' '));
                // A line feed inside a text would break the row in two and shift the columns after
                // it.
                line += QString(text.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            }
            out += toWindows1252(line) + "\r\n";
        }
    }
    return out;
}

QByteArray exportCsv(const PreparedReport &report)
{
    QByteArray out;
    for (const auto &page : reportRows(report))
        for (const QStringList &row : page) {
            QStringList fields;
            for (const QString &text : row)
                fields << csvField(text);
            out += toWindows1252(fields.join(QLatin1Char(','))) + "\r\n";
        }
    return out;
}

QByteArray exportSpreadsheet(const PreparedReport &report)
{
    QByteArray out;
    // The explicit length is needed because the body starts with a zero byte.
    appendRecord(out, 0x0009, QByteArray("\x00\x00\x10\x00", 4));   // BOF: BIFF2 worksheet
    // Counts on across pages: the sheet is one continuous list without page breaks.
    quint16 row = 0;
    for (const auto &page : reportRows(report))
        for (const QStringList &texts : page) {
            for (quint16 column = 0; column < texts.size(); ++column) {
                // The length is stored in a single byte below, so longer texts are cut at 255.
                const QByteArray text = toWindows1252(texts[column]).left(255);
                QByteArray label;
                appendWord(label, row);
                appendWord(label, column);
                label += QByteArray(3, '\0');   // cell attributes
                label += char(text.size());
                label += text;
                appendRecord(out, 0x0004, label);   // LABEL
            }
            ++row;
        }
    appendRecord(out, 0x000A, {});   // EOF
    return out;
}

QByteArray exportRichText(const PreparedReport &report)
{
    // \fs counts half points, so the text is set in 8 points.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16\r\n";
    const auto pages = reportRows(report);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            out += "\\page\r\n";
        for (const QStringList &row : pages[p]) {
            QByteArrayList cells;
            for (const QString &text : row)
                cells << rtfText(text);
            // The blank after \tab ends the control word and is not printed; without it a cell's
            // first letters would be read as part of the word.
            out += cells.join("\\tab ") + "\\par\r\n";
        }
    }
    out += "}\r\n";
    return out;
}

} // namespace orv::report
