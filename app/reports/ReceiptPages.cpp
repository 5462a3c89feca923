/*
 * Lays out receipts as page rows. BuildPageBlocks turns a protocol's documents into blocks of item
 * lines, with BlockWriter deciding when a new block begins; BuildReceiptPages then makes one row
 * per block and copy, adding the labels, routes and QR code. The rows point to the masters of the
 * source rather than copying them.
 */
#include "app/reports/ReceiptPages.h"

#include "app/reports/ProtocolCode.h"
#include "app/reports/ReceiptTexts.h"
#include "platform/qrcode/QrCode.h"
#include "platform/rtl/FormatFloat.h"

#include <algorithm>

namespace {

const QString signatureLine = QStringLiteral("__/__/____  ") + QString(51, QLatin1Char('_'));
const QString signatureCaption = QStringLiteral("Data         Nome ( extenso )");

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Adds one entry to each of the seven columns, empty ones too: lineCount() looks at the
// descriptions alone and the layout reads every column at the same index, so a column left short
// would be read past its end. Without a document only the number and the description can hold
// text.
void addLine(PageBlock &block, const QString &item, const QString &description, const ReceiptDocument *document)
{
    block.item << item;
    block.descricao << description;
    block.referencia << (document ? dateText(document->referencia) : QString());
    block.vencimento << (document ? dateText(document->vencimento) : QString());
    // An unset amount prints blank, while a stored zero is formatted as a number.
    block.valor << (document && document->valor ? orv::formatFloat(u"#,##0.00", *document->valor) : QString());
    block.retornar << (document ? (document->retornar == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não"))
                                : QString());
    block.retorno << (document ? dateText(document->retorno) : QString());
}

// Fills blocks of at most L lines.
class BlockWriter
{
public:
    BlockWriter(QList<PageBlock> &blocks, int lines) : m_blocks(blocks), m_lines(lines) {}

    // Counts the line before it is written, so the caller must add exactly one line to the block
    // returned. Use the reference at once: a later call may append a block and move the others.
    PageBlock &room()
    {
        if (m_blocks.isEmpty() || m_used >= m_lines) {
            m_blocks.append(PageBlock());
            m_used = 0;
        }
        ++m_used;
        return m_blocks.last();
    }

    void signatureLines()
    {
        if (m_blocks.isEmpty() || m_used >= m_lines - 3) {
            m_blocks.append(PageBlock());
            m_used = 0;
        }
        PageBlock &block = m_blocks.last();
        // Blank lines push the signature to the foot of the page, whatever the number of
        // documents.
        for (; m_used < m_lines - 2; ++m_used)
            addLine(block, {}, {}, nullptr);
        addLine(block, {}, signatureLine, nullptr);
        addLine(block, {}, signatureCaption, nullptr);
        m_used += 2;
    }

private:
    QList<PageBlock> &m_blocks;
    int m_lines;
    int m_used = 0;
};

} // namespace

QList<PageBlock> BuildPageBlocks(const QList<ReceiptDocument> &documents, bool textMode)
{
    QList<PageBlock> blocks;
    BlockWriter writer(blocks, textMode ? textLinesPerPage : graphicLinesPerPage);
    int item = 0;
    for (const ReceiptDocument &document : documents) {
        // Only a document's first line carries a number. The note lines below leave the item,
        // reference and amount empty, which is how the graphic layout knows to let their text run
        // over the other columns.
        addLine(writer.room(), QString::number(++item), document.titulo, &document);
        if (!document.observacao.trimmed().isEmpty())
            for (const QString &line : WrapObservationLines(document.observacao))
                addLine(writer.room(), {}, line, nullptr);
    }
    if (textMode)
        writer.signatureLines();
    return blocks;
}

QList<ReceiptPage> BuildReceiptPages(const ReceiptSource &source, bool textMode)
{
    QList<ReceiptPage> pages;
    // Built once per protocol: both copies print the same blocks and the same code.
    QHash<int, QList<PageBlock>> blocksOf;
    QHash<int, QImage> codeOf;
    for (const ReceiptMaster &master : source.masters) {
        if (!blocksOf.contains(master.id)) {
            blocksOf.insert(master.id, BuildPageBlocks(source.documents.value(master.id), textMode));
            codeOf.insert(master.id, orv::encodeQrCodeLatin1(PrintedProtocolCode(master.id)));
        }
        // This reference is good only until the next insert into the hash, which may move its
        // entries; it is not kept beyond this master.
        const QList<PageBlock> &blocks = blocksOf[master.id];
        // A graphic protocol without documents has no blocks but still gets one page, whose block
        // stays empty.
        const int total = std::max<int>(1, int(blocks.size()));
        const QStringList routes = source.routes.value(master.clienteId);
        for (int page = 1; page <= total; ++page) {
            ReceiptPage row;
            row.master = &master;
            row.pagina = page;
            row.totalPagina = total;
            row.calcVia = CopyLabel(master.via, page > 1);
            row.roteiro = RoutesText(routes, page > 1);
            row.protocolCode = PrintedProtocolCode(master.id);
            row.codeBar = codeOf[master.id];
            if (page <= blocks.size())
                row.block = blocks[page - 1];
            pages << row;
        }
    }
    // Orders by protocol, then copy, then page: both pages of copy 1 come before page 1 of copy 2.
    std::stable_sort(pages.begin(), pages.end(), [](const ReceiptPage &a, const ReceiptPage &b) {
        return std::tie(a.master->id, a.master->via, a.pagina) < std::tie(b.master->id, b.master->via, b.pagina);
    });
    return pages;
}
