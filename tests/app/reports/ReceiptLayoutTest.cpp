/*
 * Checks that the graphic receipt still fits when its bounded fields are as wide as they can get.
 * widestMaster() and fullBlock() supply the header and the lines, the test assembles them into one
 * page and prepares the report, and PageCollisions() measures the result. The test runs once for
 * each Variant, which together cover both copies, delivery and pickup, and first and continuation
 * pages.
 */
#include "CmLib/ui/report/PreparedReport.h"
#include "app/reports/ReceiptGraphicLayout.h"
#include "app/reports/ReceiptTexts.h"
#include "platform/qrcode/QrCode.h"
#include "tests/app/reports/PageCollisions.h"

#include <gtest/gtest.h>

namespace {

// Their sum, 145.9 mm, is the limit given to PageCollisions(), which passes over texts, rules and
// codes that start at or below it.
constexpr double topMargin = 10.3, receiptHeight = 135.6;

// A protocol whose bounded texts are at their widest: the largest protocol number, the
// widest digits in dates, codes and values, a full page of items; free texts as an office
// writes them (they keep to their boxes whatever their length).
ReceiptMaster widestMaster(int copy, const char *retirada)
{
    ReceiptMaster master;
    master.via = copy;
    master.id = 2147483647;
    // Derived from the number, so master.id has to be set first.
    master.idMd5 = ReceiptAuthentication(master.id);
    master.emissao = QStringLiteral("28/08/2028");
    master.prazo = QStringLiteral("30/08/2028");
    master.codigo = QStringLiteral("00000000");
    master.nome = QStringLiteral("Padaria e Confeitaria Pão Dourado Ltda");
    master.fantasia = QStringLiteral("Pão Dourado");
    master.enderecoComp = QStringLiteral("Rua Treze de Maio, 640-Escritório-Bela Vista-São Paulo-SP-01327-000");
    master.documento = QStringLiteral("00.000.000/0000-00");
    master.criadoPor = QStringLiteral("Renata Carvalho");
    master.retirada = QString::fromLatin1(retirada);
    master.observacao = QStringLiteral("Entregar antes das 11h");
    master.destinatario = QStringLiteral("Sr. Antônio (financeiro)");
    return master;
}

// Fills a page to its 19 lines. The lists run in parallel, one entry per line, so each column gets
// a value on each pass.
PageBlock fullBlock()
{
    PageBlock block;
    for (int line = 0; line < 19; ++line) {
        // Items 980 to 998, so each number takes three digits.
        block.item << QString::number(980 + line);
        block.descricao << QStringLiteral("Guia do Simples Nacional (DAS)");
        block.referencia << QStringLiteral("28/08/2028");
        block.vencimento << QStringLiteral("30/08/2028");
        block.valor << QStringLiteral("99.999.999,00");
        // Alternates so that both words are measured in the column.
        block.retornar << (line % 2 ? QStringLiteral("Sim") : QStringLiteral("Não"));
        block.retorno << QStringLiteral("08/08/2028");
    }
    return block;
}

// One case of the test: name becomes part of the test's name, and a page above 1 makes it a
// continuation page.
struct Variant
{
    const char *name;
    int copy;
    const char *retirada;   // "S": pickup, ENTRADA crossed
    int page, total;
};

class ReceiptLayoutTest : public testing::TestWithParam<Variant>
{
};

TEST_P(ReceiptLayoutTest, EveryTextHoldsItsWidestFormInItsBoxAndNothingOverlaps)
{
    const Variant &variant = GetParam();
    // The page keeps a pointer to this master, so it must live until the report has been prepared
    // and measured.
    const ReceiptMaster master = widestMaster(variant.copy, variant.retirada);
    ReceiptPage page;
    page.master = &master;
    page.pagina = variant.page;
    page.totalPagina = variant.total;
    // The second argument is true for continuation pages, here and in RoutesText(), so both
    // wordings get measured.
    page.calcVia = CopyLabel(variant.copy, variant.page > 1);
    page.roteiro = RoutesText({QStringLiteral("Zona Sul - Vila Mariana e Berrini"), QStringLiteral("Centro e Bela Vista")},
                              variant.page > 1);
    page.protocolCode = QStringLiteral("000000-00");
    // Encodes the text set just above, so the order of these two lines matters.
    page.codeBar = orv::encodeQrCodeLatin1(page.protocolCode);
    page.block = fullBlock();
    ReceiptCompany company;
    company.name = QStringLiteral("Contabilidade Horizonte Ltda");
    company.email = QStringLiteral("contato@horizontecontabil.com.br");
    company.address = QStringLiteral("Rua Vergueiro, 1855 Conjunto 42 - Vila Mariana - São Paulo - SP - 04101-000");
    company.phone = QStringLiteral("Tel1.:(11)3272-4400 Tel2.:11 3272-4401");

    const QList<ReceiptPage> pages{page};
    // The report holds a pointer to this variable and the callback given to prepare() writes the
    // page index into it, so both must use the same one.
    int current = 0;
    const orv::report::PreparedReport prepared =
        ReceiptGraphicReport(pages, company, 0, &current).prepare(1, [&current](int i) { current = i; });
    // Must stop the test on failure, since pages[0] is read next.
    ASSERT_EQ(prepared.pageCount(), 1);
    // The cut band under copy 1 lays its text over its rule on purpose.
    const QStringList faults = PageCollisions(prepared.pages[0], topMargin + receiptHeight);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The page numbers 98 and 99 of 99 put two digits in each place. GoogleTest needs the names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Copies, ReceiptLayoutTest,
                         testing::Values(Variant{"ClientCopyDelivered", 1, "N", 1, 1},
                                         Variant{"OfficeCopyPickedUp", 2, "S", 1, 1},
                                         Variant{"ClientContinuation", 1, "S", 99, 99},
                                         Variant{"OfficeContinuation", 2, "N", 98, 99}),
                         [](const testing::TestParamInfo<Variant> &info) { return std::string(info.param.name); });

} // namespace
