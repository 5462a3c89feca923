/*
 * Turns a text document into one run of ESC/P bytes for a matrix printer. escPBytes frames the
 * pages with the start and finish codes and hands each page line to appendLine, which cuts it into
 * runs of equal style, converts a run through escPText and lets switchStyle write the codes
 * between runs. Nothing is kept between lines: a line starts and ends in the plain style, so
 * margins, padding and the next line carry no attribute over.
 */
#include "CmLib/ui/report/EscPWriter.h"

#include "CmLib/ui/report/EscPCodes.h"
#include "CmLib/ui/report/TextDocument.h"
#include "platform/rtl/Windows1252.h"

namespace orv::report {

namespace {

void append(QByteArray &out, std::string_view bytes)
{
    // The length is given because some codes contain zero bytes, such as ESC S 0; read as a C
    // string they would be cut short there.
    out.append(bytes.data(), qsizetype(bytes.size()));
}

// Windows-1252's characters 0x80 to 0x9F, which the printer would read as control codes.
constexpr struct {
    unsigned char code;
    const char *plain;
} typographic[] = {
    {0x80, "EUR"}, {0x82, ","}, {0x83, "f"}, {0x84, "\""}, {0x85, "..."}, {0x86, "+"}, {0x87, "+"},
    {0x88, "^"},   {0x89, "%"}, {0x8A, "S"}, {0x8B, "<"},  {0x8C, "OE"},  {0x8E, "Z"}, {0x91, "'"},
    {0x92, "'"},   {0x93, "\""}, {0x94, "\""}, {0x95, "*"}, {0x96, "-"},  {0x97, "-"}, {0x98, "~"},
    {0x99, "TM"},  {0x9A, "s"}, {0x9B, ">"},  {0x9C, "oe"}, {0x9E, "z"},  {0x9F, "Y"},
};

// Switches the attributes that differ between two styles: those that end first, then those
// that begin. Superscript and subscript share their end code.
void switchStyle(QByteArray &out, unsigned char from, unsigned char to)
{
    for (const escp::StyleCodes &codes : escp::styleCodes)
        if ((from & codes.style) && !(to & codes.style))
            append(out, codes.off);
    // From superscript to subscript this gives ESC T, then ESC S 1. In the other order the shared
    // ESC T would cancel the subscript just begun.
    for (const escp::StyleCodes &codes : escp::styleCodes)
        if (!(from & codes.style) && (to & codes.style))
            append(out, codes.on);
}

void appendLine(QByteArray &out, const TextPage &page, int index)
{
    const QString text = page.line(index);
    // Only plain blanks are dropped: an underlined blank at the end of a line still leaves a mark
    // on the paper.
    int end = int(text.size());
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ') && page.style(index, end - 1) == Plain)
        --end;
    unsigned char current = Plain;
    int runStart = 0;
    // Runs one step past the last character, where the style counts as plain, to flush the last
    // run and end its attributes. With "AB" and only B bold, column 1 writes A and bold on, column
    // 2 writes B and bold off.
    for (int column = 0; column <= end; ++column) {
        const unsigned char style = column < end ? page.style(index, column) : (unsigned char)(Plain);
        if (style == current && column < end)
            continue;
        out += escPText(QStringView(text).mid(runStart, column - runStart));
        switchStyle(out, current, style);
        current = style;
        runStart = column;
    }
    append(out, escp::lineEnd);
}

} // namespace

QByteArray escPText(QStringView text)
{
    QByteArray bytes = toWindows1252(text);
    if (std::none_of(bytes.cbegin(), bytes.cend(), [](char c) { return (unsigned char)(c) >= 0x80 && (unsigned char)(c) < 0xA0; }))
        return bytes;
    QByteArray plain;
    for (const char c : bytes) {
        const auto code = (unsigned char)(c);
        if (code < 0x80 || code >= 0xA0) {
            plain += c;
            continue;
        }
        const auto *found = std::find_if(std::begin(typographic), std::end(typographic),
                                         [code](const auto &entry) { return entry.code == code; });
        // Codes that the table leaves out, such as 0x81, come out as a question mark.
        plain += found != std::end(typographic) ? found->plain : "?";
    }
    return plain;
}

QByteArray escPBytes(const TextDocument &document)
{
    const TextLayoutSettings &settings = document.settings;
    QByteArray out;
    append(out, escp::reportStart);
    append(out, escp::characterTable);
    if (settings.condensed)
        append(out, escp::condensedOn);
    for (const TextPage &page : document.pages) {
        int lines = 0;
        for (; lines < settings.topMargin; ++lines)
            append(out, escp::lineEnd);
        // The count goes on from the top margin, so padding fills the whole page: 2 margin lines,
        // 50 text lines and a page length of 66 give 14 blank lines. A page already at or over the
        // length gets none.
        for (int i = 0; i < page.lineCount(); ++i, ++lines)
            appendLine(out, page, i);
        if (settings.padPages)
            for (; lines < settings.pageLength; ++lines)
                append(out, escp::lineEnd);
        out += settings.pageEnd;
    }
    // The next job on the shared printer starts at normal width.
    if (settings.condensed)
        append(out, escp::condensedOff);
    append(out, escp::reportFinish);
    return out;
}

} // namespace orv::report
