#include "ReceiptGraphicLayout.h"

#include "BandCanvas.h"
#include "ReceiptLabels.h"

namespace {

using orv::report::arial;
using orv::report::BandCanvas;
using orv::report::ReportFont;
using orv::report::smallFonts;

constexpr double detailHeight = 135.6;
constexpr double cutHeight = 2.5;
constexpr double itemTop = 28.6;
constexpr double itemLineHeight = (104.0 - 28.6) / 19;
// The code starts under the last item line (whose return date reaches into its column) and
// ends above the printed code.
constexpr double qrLeft = 166.0, qrTop = 104.0, qrSize = 20.4;
// Cleared around the QR code, which has no quiet zone of its own, so a dark background
// picture cannot reach it.
constexpr double qrWhiteMargin = 2.0;

constexpr int left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
constexpr int centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int wrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

struct Context
{
    const ReceiptPage &page;
    const ReceiptCompany &company;
};

enum class Face { Plain, Bold, Small, SmallBold, Tiny, TinyBold, Hash };

ReportFont fontOf(Face face)
{
    switch (face) {
    case Face::Bold:
        return arial(8, true);
    case Face::Small:
        return smallFonts(6.5);
    case Face::SmallBold:
        return smallFonts(6.5, true);
    case Face::Tiny:
        return smallFonts(5.5);
    case Face::TinyBold:
        return smallFonts(5.5, true);
    case Face::Hash:
        return arial(6.5);
    default:
        return arial(8);
    }
}

// The texts of the page, by place: left, top, width, height in millimetres from the band's
// top left corner.
struct Place
{
    double x, y, w, h;
    Face face;
    int flags;
    const char16_t *literal;
    QString (*value)(const Context &);
};

const Place places[] = {
    {1.7, 1.8, 30.0, 3.6, Face::Bold, left, u"PROTOCOLO Nº:", nullptr},
    {31.7, 1.8, 21.5, 3.6, Face::Bold, left, nullptr, [](const Context &c) { return QString::number(c.page.master->id); }},
    {1.7, 6.0, 51.5, 3.0, Face::Hash, left, nullptr, [](const Context &c) { return c.page.master->idMd5; }},
    {1.7, 9.3, 12.0, 3.4, Face::Bold, left, u"Roteiro:", nullptr},
    {13.6, 9.3, 39.5, 6.6, Face::Small, wrapped, nullptr,
     [](const Context &c) { return QString(c.page.roteiro).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed(); }},
    {1.7, 15.9, 21.5, 3.4, Face::Bold, left, u"Emissão:", nullptr},
    {23.3, 15.9, 29.8, 3.4, Face::Plain, left, nullptr, [](const Context &c) { return c.page.master->emissao; }},
    {1.7, 19.5, 21.5, 3.4, Face::Bold, left, u"Prazo Entrega:", nullptr},
    {23.3, 19.5, 17.0, 3.4, Face::Plain, left, nullptr, [](const Context &c) { return c.page.master->prazo; }},
    {40.3, 19.5, 12.8, 3.4, Face::Small, right, nullptr, [](const Context &c) { return PageLabel(c.page); }},
    // The addressee's line is 2 mm high: the client's code follows at 3.8. Its caption, the
    // boxes and the copy label are as wide as they print in the sans serif, wider than the
    // screen font of the first layout: the addressee starts after the colon and the copy
    // label takes what the ENTRADA box leaves.
    {55.9, 1.8, 15.2, 2.2, Face::TinyBold, left, u"DESTINATARIO:", nullptr},
    {71.1, 1.8, 74.5, 2.2, Face::Tiny, left, nullptr, [](const Context &c) { return c.page.master->destinatario; }},
    {145.9, 1.8, 13.0, 2.2, Face::TinyBold, left, nullptr, [](const Context &c) { return SaidaLabel(c.page, false); }},
    {159.1, 1.8, 13.8, 2.2, Face::TinyBold, left, nullptr, [](const Context &c) { return EntradaLabel(c.page, false); }},
    {172.9, 1.8, 15.1, 2.2, Face::TinyBold, right, nullptr, [](const Context &c) { return c.page.calcVia; }},
    {55.9, 3.8, 15.0, 3.6, Face::Bold, left, nullptr, [](const Context &c) { return c.page.master->codigo; }},
    {70.9, 3.8, 117.0, 3.6, Face::Bold, left, nullptr, [](const Context &c) { return c.page.master->nome; }},
    {70.9, 7.8, 117.0, 3.6, Face::Bold, left, nullptr, [](const Context &c) { return c.page.master->fantasia; }},
    {55.9, 13.7, 132.5, 6.6, Face::Plain, wrapped, nullptr, [](const Context &c) { return c.page.master->enderecoComp; }},
    // The values of this line are a size larger than their captions: raised a little, so
    // that their descenders stay clear of the rule at 23.5.
    {55.9, 20.3, 14.0, 3.2, Face::SmallBold, left, u"CNPJ/CPF:", nullptr},
    {69.8, 20.2, 53.0, 3.2, Face::Plain, left, nullptr, [](const Context &c) { return c.page.master->documento; }},
    {123.9, 20.3, 26.6, 3.2, Face::SmallBold, left, u"Protocolo criado por:", nullptr},
    {150.5, 20.2, 38.5, 3.2, Face::Plain, left, nullptr, [](const Context &c) { return c.page.master->criadoPor; }},
    {1.7, 24.1, 9.5, 3.8, Face::Bold, left, u"Item", nullptr},
    {11.7, 24.1, 80.0, 3.8, Face::Bold, left, u"Descrição", nullptr},
    {95.2, 24.1, 19.0, 3.8, Face::Bold, left, u"Ref.", nullptr},
    {115.4, 24.1, 19.0, 3.8, Face::Bold, left, u"Vcto.", nullptr},
    {135.4, 24.1, 19.0, 3.8, Face::Bold, right, u"Valor", nullptr},
    {155.8, 24.1, 13.5, 3.8, Face::Bold, left, u"Retornar", nullptr},
    {169.7, 24.1, 19.0, 3.8, Face::Bold, left, u"Dt. Retorno", nullptr},
    {9.3, 109.0, 2.0, 3.6, Face::Plain, left, u"/", nullptr},
    {16.4, 109.0, 2.0, 3.6, Face::Plain, left, u"/", nullptr},
    {2.1, 115.3, 29.0, 3.4, Face::Bold, left, u"Data Recebimento", nullptr},
    {31.9, 115.3, 60.0, 3.4, Face::Bold, left, u"Nome (por extenso)", nullptr},
    {123.7, 115.3, 30.0, 3.4, Face::Bold, left, u"Visto", nullptr},
    {2.1, 118.7, 8.5, 3.4, Face::Bold, left, u"Obs.:", nullptr},
    {10.6, 118.7, 152.3, 6.8, Face::Plain, wrapped, nullptr, [](const Context &c) { return c.page.master->observacao; }},
    {qrLeft - 3, 124.4, qrSize + 6, 2.2, Face::TinyBold, centre, nullptr, [](const Context &c) { return c.page.protocolCode; }},
    {2.1, 126.0, 99.0, 3.6, Face::Bold, left, nullptr, [](const Context &c) { return c.company.name; }},
    {101.5, 126.6, 85.0, 3.2, Face::Small, right, nullptr, [](const Context &c) { return c.company.email; }},
    {2.1, 130.6, 120.0, 3.2, Face::Small, left, nullptr, [](const Context &c) { return c.company.address; }},
    {122.7, 130.6, 63.8, 3.2, Face::Small, right, nullptr, [](const Context &c) { return c.company.phone; }},
};

// The item columns: left, width, alignment; the description runs on over the empty columns
// of a note line.
struct Column
{
    double x, w;
    int flags;
    const QStringList PageBlock::*lines;
};

const Column columns[] = {
    {2.3, 9.0, left, &PageBlock::item},
    {11.9, 83.0, left, &PageBlock::descricao},
    {95.6, 19.0, left, &PageBlock::referencia},
    {115.6, 17.0, left, &PageBlock::vencimento},
    {133.1, 21.5, right, &PageBlock::valor},
    {159.1, 6.3, centre, &PageBlock::retornar},
    {170.2, 18.0, left, &PageBlock::retorno},
};
constexpr double noteWidth = 176.8;

void layoutItems(BandCanvas &canvas, const PageBlock &block)
{
    const ReportFont font = arial(7.5);
    for (int line = 0; line < block.lineCount(); ++line) {
        const double y = itemTop + line * itemLineHeight;
        const bool note = block.item[line].isEmpty() && block.referencia[line].isEmpty() && block.valor[line].isEmpty();
        for (const Column &column : columns) {
            const double width = note && column.lines == &PageBlock::descricao ? noteWidth : column.w;
            canvas.text(QRectF(column.x, y, width, itemLineHeight), (block.*column.lines)[line], font, column.flags);
        }
    }
}

void layoutPage(BandCanvas &canvas, const Context &context)
{
    // Behind everything: the background picture over the item area, then the white margin
    // that keeps the QR code readable on it.
    if (!context.company.background.isNull()) {
        canvas.picture(QRectF(0.3, 28.8, 188.4, 80.4), context.company.background, orv::report::PictureFit::CentreShrink);
        canvas.fill(QRectF(qrLeft - qrWhiteMargin, qrTop - qrWhiteMargin, qrSize + 2 * qrWhiteMargin,
                           qrSize + 2 * qrWhiteMargin));
    }
    canvas.frame(QRectF(0.8, 1.0, 188.7, 133.4));
    canvas.line(53.7, 1.3, 53.7, 23.5);
    canvas.line(0.8, 23.5, 189.5, 23.5);
    canvas.line(0.8, 28.1, 189.5, 28.1);
    // The "Visto" rule stops short of the code's clear margin: run up to the code, it reads as
    // part of it.
    for (const auto &[from, to] : {std::pair{2.1, 29.9}, {31.9, 121.9}, {123.7, qrLeft - qrWhiteMargin - 0.2}})
        canvas.line(from, 113.3, to, 113.3);
    canvas.line(0.8, 130.1, 189.5, 130.1);
    for (const Place &place : places) {
        // Captions print whole, as the layout's auto-sized labels do; values keep to their box.
        const QString text = place.literal ? QString::fromUtf16(place.literal) : place.value(context);
        const int flags = place.literal ? place.flags | Qt::TextDontClip : place.flags;
        canvas.text(QRectF(place.x, place.y, place.w, place.h), text, fontOf(place.face), flags);
    }
    layoutItems(canvas, context.page.block);
    canvas.picture(QRectF(qrLeft, qrTop, qrSize, qrSize), context.page.codeBar, orv::report::PictureFit::Stretch);
}

} // namespace

orv::report::BandedReport ReceiptGraphicReport(const QList<ReceiptPage> &pages, const ReceiptCompany &company,
                                               int topMarginPixels, const int *current)
{
    orv::report::BandedReport report;
    report.title = QStringLiteral("Emissão Protocolo");
    report.margins = QMarginsF(10, 10.3, 10, 10);
    report.pageHeader.height = orv::report::pixelsToMillimetres(std::clamp(topMarginPixels, 0, 100));
    report.detail.height = detailHeight;
    report.detail.layout = [&pages, &company, current](BandCanvas &canvas) {
        layoutPage(canvas, Context{pages[*current], company});
    };
    orv::report::ReportBand cut;
    cut.height = cutHeight;
    cut.printIf = [&pages, current] { return pages[*current].master->via == 1; };
    cut.layout = [](BandCanvas &canvas) {
        canvas.line(0, cutHeight / 2, canvas.width(), cutHeight / 2, 0.2, Qt::darkGray);
        const double middle = canvas.width() / 2;
        canvas.fill(QRectF(middle - 12, 0, 24, cutHeight));
        canvas.text(QRectF(middle - 12, 0, 24, cutHeight), QStringLiteral("  corte aqui  "), smallFonts(6), centre);
    };
    report.detailChildren.push_back(cut);
    return report;
}
