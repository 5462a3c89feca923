/*
 * Draws receipt pages on a character grid of 31 lines by 132 columns. Two tables drive the
 * drawing: one places fixed captions and single values of the page and company, the other maps the
 * text lists of a page's block to item columns. A page is built in layers, first the rules and
 * bars, then the table of places, the address and the item lines, so later text can stand on what
 * is already drawn. The report function adds the printer settings and lays out the pages in the
 * order given.
 */
#include "app/reports/ReceiptTextLayout.h"

#include "app/reports/ReceiptLabels.h"

namespace {

using orv::report::TextPage;

constexpr int columns = 132;
constexpr int pageLines = 31;
// The item area lies between the rules at 7 and 26, so it has room for 18 lines (8 to 25). The
// drawing loop follows the block's own line count, so the split into pages has to keep to that
// number.
constexpr int firstItemLine = 8;
constexpr int left = Qt::AlignLeft;
constexpr int right = Qt::AlignRight;

// Holds references only, so it must not outlive the call that lays out the page.
struct Context
{
    const ReceiptPage &page;
    const ReceiptCompany &company;
};

// Fields by line and column (from 0), width and alignment.
struct Place
{
    int line, column, width, flags;
    const char16_t *literal;
    // Read only when literal is null, so an entry needs one of the two. It is a plain function
    // pointer: a lambda in the table can capture nothing and gets its data through the Context.
    QString (*value)(const Context &);
};

const Place places[] = {
    {1, 0, 13, left, u"PROTOCOLO No:", nullptr},
    {1, 14, 9, left, nullptr, [](const Context &c) { return QString::number(c.page.master->id); }},
    {1, 41, 65, left, nullptr, [](const Context &c) { return c.page.master->nome; }},
    {1, 106, 25, right, nullptr, [](const Context &c) { return c.page.calcVia; }},
    {2, 0, 40, left, nullptr, [](const Context &c) { return c.page.master->idMd5; }},
    {2, 119, 13, left, nullptr, [](const Context &c) { return SaidaLabel(c.page, true); }},
    {3, 0, 14, left, u"EMISSAO:", nullptr},
    {3, 14, 10, left, nullptr, [](const Context &c) { return c.page.master->emissao; }},
    {3, 119, 13, left, nullptr, [](const Context &c) { return EntradaLabel(c.page, true); }},
    {4, 0, 14, left, u"PRAZO ENTREGA:", nullptr},
    {4, 14, 10, left, nullptr, [](const Context &c) { return c.page.master->prazo; }},
    {4, 25, 14, right, nullptr, [](const Context &c) { return PageLabel(c.page); }},
    {4, 41, 9, left, u"CNPJ/CPF:", nullptr},
    {4, 50, 28, left, nullptr, [](const Context &c) { return c.page.master->documento; }},
    {4, 79, 21, left, u"PROTOCOLO CRIADO POR:", nullptr},
    {4, 100, 32, left, nullptr, [](const Context &c) { return c.page.master->criadoPor; }},
    {6, 0, 4, left, u"ITEM", nullptr},
    {6, 5, 9, left, u"DESCRICAO", nullptr},
    {6, 71, 10, left, u"REFERENCIA", nullptr},
    {6, 82, 10, left, u"VENCIMENTO", nullptr},
    {6, 93, 16, right, u"VALOR", nullptr},
    {6, 110, 8, left, u"RETORNAR", nullptr},
    {6, 119, 12, left, u"DATA RETORNO", nullptr},
    // The e-mail and the phone line end at column 130; the phone line (38 characters) would
    // lose its last digits in the 34 columns from 97, so both may begin at 92.
    {27, 1, 91, left, nullptr, [](const Context &c) { return c.company.name; }},
    {27, 92, 39, right, nullptr, [](const Context &c) { return c.company.email; }},
    {28, 1, 91, left, nullptr, [](const Context &c) { return c.company.address; }},
    {28, 92, 39, right, nullptr, [](const Context &c) { return c.company.phone; }},
};

struct Column
{
    int column, width, flags;
    // The list is indexed by the block's line number, so each list named in the table must have an
    // entry, empty if need be, for every line of the block.
    const QStringList PageBlock::*lines;
};

// The description first: a note line's text runs on where the other columns are empty.
const Column itemColumns[] = {
    {4, 128, left, &PageBlock::descricao},
    {0, 3, right, &PageBlock::item},
    {71, 10, left, &PageBlock::referencia},
    {82, 10, left, &PageBlock::vencimento},
    {93, 16, right, &PageBlock::valor},
    {110, 8, left, &PageBlock::retornar},
    {119, 10, left, &PageBlock::retorno},
};

// The address over two lines of 76 columns, broken at a blank when there is one.
QStringList addressLines(const QString &address)
{
    constexpr int width = 76;
    if (address.size() <= width)
        return {address};
    // The search starts at index 76, one past the width, so a blank right after 76 full characters
    // still gives a full first line. With 100 characters and the last such blank at 70, the lines
    // get 70 and 29 characters; the blank itself is trimmed away.
    int cut = int(address.lastIndexOf(QLatin1Char(' '), width));
    // No blank, or only one at the very start, would leave the first line empty, so the text is
    // cut hard at 76.
    if (cut <= 0)
        cut = width;
    return {address.left(cut), address.mid(cut).trimmed()};
}

} // namespace

// The page's master must be set: the places and the address read through it without a test.
TextPage ReceiptTextPage(const ReceiptPage &page, const ReceiptCompany &company)
{
    const Context context{page, company};
    TextPage text(pageLines, columns);
    text.rule(0, 0, columns - 1, QLatin1Char('='));
    for (int line = 1; line <= 4; ++line)
        text.put(line, 40, 1, QStringLiteral("|"));
    for (int line : {5, 7, 26, 30})
        text.rule(line, 0, columns - 1, QLatin1Char('-'));
    text.put(30, 15, 14, QStringLiteral(" recorte aqui "));
    for (const Place &place : places) {
        const QString value = place.literal ? QString::fromUtf16(place.literal) : place.value(context);
        if (!value.isEmpty())
            text.put(place.line, place.column, place.width, value, place.flags);
    }
    const QStringList address = addressLines(page.master->enderecoComp);
    for (int i = 0; i < address.size(); ++i)
        text.put(2 + i, 41, 76, address[i]);
    const PageBlock &block = page.block;
    for (int line = 0; line < block.lineCount(); ++line)
        for (const Column &column : itemColumns) {
            // Skipping empty values is what lets a long note show: the description covers columns
            // 4 to 131, and a blank put at 71, for example, could overwrite its text.
            const QString value = (block.*column.lines)[line];
            if (!value.isEmpty())
                text.put(firstItemLine + line, column.column, column.width, value, column.flags);
        }
    return text;
}

orv::report::TextDocument ReceiptTextReport(const QList<ReceiptPage> &pages, const ReceiptCompany &company)
{
    orv::report::TextDocument document;
    document.title = QStringLiteral("Emissão Protocolo");
    // Tied to pageLines: 1 line of margin and 31 of page make 32. Change one without the others
    // and the following sheets no longer start at their cut.
    document.settings.pageLength = 32;
    document.settings.topMargin = 1;
    // Built by count, because a byte array made from the literal "\0" would be empty.
    document.settings.pageEnd = QByteArray(1, '\0');
    document.settings.padPages = true;
    document.settings.condensed = true;
    for (const ReceiptPage &page : pages)
        document.pages.push_back(ReceiptTextPage(page, company));
    return document;
}
