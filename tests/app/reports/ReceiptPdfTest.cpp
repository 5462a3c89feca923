/*
 * Saves receipts as PDF files in a temporary folder and reads those files back as text, word
 * boxes, rendered pictures and decoded QR codes. Tests that look at the printed result go through
 * print(), which sets up a report, saves it and returns a probe on the file; those that need the
 * save's return value, the report's pages or its company data drive TfrmRptProtocolo directly.
 * Positions are in millimetres: a margin of the sheet plus an offset inside the receipt. Changes
 * to the demo database have to be made before the report is saved, since that is when it is read.
 */
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "app/reports/RptProtocolo.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QrDecoder.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace {

// Millimetres from the sheet's edges to the origin of the first receipt when the report's own
// TopMargin is 0.
constexpr double leftMargin = 10.0, topMargin = 10.3;
// Copy 2 has the layout of copy 1 moved down by this step, so its origin is at 10.3 + 138.1 =
// 148.4 mm.
constexpr double receiptStep = 135.6 + 2.5;   // a copy-1 page and its cut band

// The demo's protocols are dated relative to the day of the run, so expected dates are computed:
// on 05/03/2024, today(-3) gives 02/03/2024.
QString today(int days)
{
    return QDate::currentDate().addDays(days).toString("dd/MM/yyyy");
}

class ReceiptPdfTest : public testing::Test
{
protected:
    // Members are initialised before this body runs, so the presenter exists by the time it is
    // installed.
    ReceiptPdfTest() { orv::MessagePresenter::install(messages); }
    // The body runs before the members are destroyed, so the presenter is uninstalled while it
    // still exists.
    ~ReceiptPdfTest() override { orv::MessagePresenter::install(nullptr); }

    // The receipts of the protocols as a PDF file.
    orv::test::PdfProbe print(const QStringList &ids, bool oneCopy, int margin = 0)
    {
        TfrmRptProtocolo report;
        report.ProtocolIds = ids;
        report.OneCopy = oneCopy;
        report.TopMargin = margin;
        // The counter gives each call a file of its own, recibo1.pdf, then recibo2.pdf, so a later
        // print in the same test does not overwrite an earlier one.
        const QString file = folder.filePath(QStringLiteral("recibo%1.pdf").arg(++printed));
        // This has to be EXPECT: a fatal ASSERT returns without a value, which does not compile in
        // a function that returns a probe.
        EXPECT_TRUE(report.SaveGraphicAsPDF(file));
        return orv::test::PdfProbe(file);
    }

    // The QR code of the receipt at a place of a page, read from a 150 dpi picture.
    static orv::test::DecodedQrCode codeAt(const orv::test::PdfProbe &pdf, int page, double receiptTop)
    {
        // Pixels per millimetre, about 5.91 at 150 dpi; it must match the resolution given to
        // render().
        constexpr double dpmm = 150 / 25.4;
        const QImage picture = pdf.render(page, 150);
        // The code is 21.5 mm square, 166 mm to the right of the receipt's origin and 103 mm below
        // it. Another 4 mm on each side keep it whole in the crop if it is slightly out of place.
        // For the first receipt the crop starts at 172 mm and 109.3 mm and is 29.5 mm wide, about
        // 174 pixels.
        const QRectF area(leftMargin + 166.0 - 4, receiptTop + 103.0 - 4, 21.5 + 8, 21.5 + 8);
        return orv::test::decodeQrCode(picture.copy(QRectF(area.topLeft() * dpmm, area.size() * dpmm).toRect()));
    }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    DemoDatabase demo;
    orv::test::TemporaryFolder folder;
    int printed = 0;
};

TEST_F(ReceiptPdfTest, AReceiptCarriesItsProtocolAddresseeDocumentsCodeAndCompany)
{
    const orv::test::PdfProbe pdf = print({"1"}, true);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString text = pdf.text(1);
    // poppler reads the page's columns in an order of its own: the page is read in rows (words
    // on one line, left to right), and each field is looked for in them.
    const QString rows = pdf.rows(1).join(QLatin1Char('\n'));
    // EXPECT lets the loop go on, so one run lists every missing field, each with the rows that
    // were read.
    for (const QString &expected : QStringList{
             QStringLiteral("PROTOCOLO Nº: 1"),
             QStringLiteral("c4ca-4238-a0b9-2382 0dcc-509a-6f75-849b"),
             QStringLiteral("Roteiro:"),
             QStringLiteral("Centro e Bela Vista"),   // the routes, from the top of their two lines
             QStringLiteral("Emissão: ") + today(-3),
             QStringLiteral("Prazo Entrega: ") + today(2) + QStringLiteral(" Pág.: 1/1"),
             QStringLiteral("Sr. Antônio (financeiro) [ X ] SAIDA [ ] ENTRADA 1ºVIA-CLIENTE"),
             QStringLiteral("00000001 Padaria e Confeitaria Pão Dourado Ltda"),
             QStringLiteral("Pão Dourado"),
             // the postal address, since the client has one
             QStringLiteral("Rua Treze de Maio, 640-Escritório-Bela Vista-São Paulo-SP-01327-000"),
             QStringLiteral("CNPJ/CPF: 04.712.358/0001-06 Protocolo criado por: Renata Carvalho"),
             QStringLiteral("Item Descrição Ref. Vcto. Valor Retornar Dt. Retorno"),
             QStringLiteral("1 Guia do Simples Nacional (DAS) ") + today(-30) + QLatin1Char(' ') + today(8)
                 + QStringLiteral(" 1.847,32 Não"),
             QStringLiteral("2 Boleto de honorários contábeis ") + today(-30) + QLatin1Char(' ') + today(10)
                 + QStringLiteral(" 650,00 Não"),
             QStringLiteral("Data Recebimento Nome (por extenso) Visto"),
             QStringLiteral("Obs.: Entregar antes das 11h"),
             QStringLiteral("000001-91"),
             QStringLiteral("Contabilidade Horizonte Ltda"),
             QStringLiteral("contato@horizontecontabil.com.br"),
             QStringLiteral("Rua Vergueiro, 1855 Conjunto 42 - Vila Mariana - São Paulo - SP - 04101-000 Tel1.:(11)3272-4400 Tel2.:11 3272-4401"),
             QStringLiteral("corte aqui"),   // after every page of copy 1
         })
        EXPECT_TRUE(rows.contains(expected)) << expected.toStdString() << "\n in:\n" << rows.toStdString();
    // The document line's columns side by side.
    for (const QString &value : {today(-30), today(8), QStringLiteral("1.847,32"), QStringLiteral("Guia")}) {
        // These words all stand on the first document's line. Its centre is half a line height
        // below the line's top: 10.3 + 28.6 + 1.985 = 40.9 mm. The reference date occurs in both
        // documents, so the first hit has to be the upper one.
        const auto words = pdf.find(value, 1);
        // Fatal, because the next line takes the first element.
        ASSERT_FALSE(words.isEmpty()) << value.toStdString();
        EXPECT_NEAR(words[0].box.center().y(), topMargin + 28.6 + 3.97 / 2, 1.0) << value.toStdString();
    }
    // The date is measured at its left edge, 10 + 95.6 = 105.6 mm, and the amount at its right
    // edge, 10 + 154.6 = 164.6 mm, so the width of the digits does not matter.
    EXPECT_NEAR(pdf.find(today(-30), 1)[0].box.left(), leftMargin + 95.6, 0.6);
    EXPECT_NEAR(pdf.find("1.847,32", 1)[0].box.right(), leftMargin + 154.6, 0.6);

    // Where the layout puts things: the frame's first label and the code under the QR code.
    const auto label = pdf.find("PROTOCOLO", 1);
    // One hit only, although "Protocolo criado por" is on the page too: the search has to respect
    // case.
    ASSERT_EQ(label.size(), 1);
    EXPECT_NEAR(label[0].box.left(), leftMargin + 1.7, 0.6);
    EXPECT_NEAR(label[0].box.top(), topMargin + 1.8, 1.0);
    const auto code = pdf.find("000001-91", 1);
    ASSERT_EQ(code.size(), 1);
    // The text is centred under the QR code, at 10 + 166 + 10.75 = 186.75 mm.
    EXPECT_NEAR(code[0].box.center().x(), leftMargin + 166.0 + 21.5 / 2, 0.6);
    // The QR square ends 124.5 mm below the receipt's top; the bound of 124 leaves half a
    // millimetre for the box around the letters.
    EXPECT_GT(code[0].box.top(), topMargin + 124.0);

    const orv::test::DecodedQrCode qr = codeAt(pdf, 1, topMargin);
    ASSERT_TRUE(qr.found);
    // The QR code holds the same text that is printed under it.
    EXPECT_EQ(qr.text, "000001-91");
    EXPECT_EQ(qr.ecLevel, "L");
}

TEST_F(ReceiptPdfTest, TwoCopiesShareASheetCutBetweenThemInProtocolOrder)
{
    // Listed out of order: the receipts come in protocol order, copy 1 then copy 2.
    const orv::test::PdfProbe pdf = print({"6", "2"}, false);
    // Protocol 2 fills the first sheet with both its copies and protocol 6 the second.
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString first = pdf.text(1);
    EXPECT_TRUE(first.contains("DESTINATARIO: Dona Cláudia")) << first.toStdString();
    EXPECT_FALSE(first.contains("DESTINATARIO: Ana Paula"));
    // The order in the text stands for the order on the sheet: copy 1, the cut line, copy 2.
    EXPECT_LT(first.indexOf("1ºVIA-CLIENTE"), first.indexOf("corte aqui"));
    EXPECT_LT(first.indexOf("corte aqui"), first.indexOf("2ºVIA-ARQUIVO"));
    // The cut band follows copy 1 only; one after copy 2 would make the count 2.
    EXPECT_EQ(first.count("corte aqui"), 1);
    // The pickup of protocol 6 crosses ENTRADA.
    EXPECT_TRUE(pdf.text(2).contains("[ X ] ENTRADA")) << pdf.text(2).toStdString();
    EXPECT_TRUE(pdf.text(1).contains("[ X ] SAIDA"));
    // A note of a document prints under it.
    EXPECT_TRUE(first.contains("Devolver uma via assinada por todos os sócios"));

    const auto copies = pdf.find("2ºVIA-ARQUIVO", 1);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_NEAR(copies[0].box.right(), leftMargin + 188.0, 0.6);
    // The offset of 1.8 mm is the one the first copy's label has, here below the second origin:
    // 148.4 + 1.8 = 150.2 mm.
    EXPECT_NEAR(copies[0].box.top(), topMargin + receiptStep + 1.8, 1.0);
    EXPECT_EQ(codeAt(pdf, 1, topMargin + receiptStep).text, "000002-72");
}

TEST_F(ReceiptPdfTest, TheTopMarginOpensEverySheet)
{
    // 40 pixels at 96 dpi: 10.58 mm, and the second copy no longer fits under the first.
    const orv::test::PdfProbe pdf = print({"1"}, false, 40);
    // One protocol, yet two sheets, one for each copy.
    ASSERT_EQ(pdf.pageCount(), 2);
    for (int page : {1, 2}) {
        const auto label = pdf.find("PROTOCOLO", page);
        ASSERT_EQ(label.size(), 1);
        // The margin is given in pixels and converted at 96 to the inch: 10.3 + 10.58 + 1.8 = 22.7
        // mm. The same height is expected on both sheets, so a margin applied to the first sheet
        // alone fails here.
        EXPECT_NEAR(label[0].box.top(), topMargin + 40 * 25.4 / 96 + 1.8, 1.0);
    }
}

TEST_F(ReceiptPdfTest, ContinuationPagesWhenTheDocumentsDoNotFit)
{
    QStringList statements{"insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, "
                           "DESTINATARIO, NAO_CLIENTE, RETIRADA) values (900, 1, 3, 2, '2024-03-05', '2024-03-12', "
                           "'Recepção', 'F', 'N')"};
    // Twenty documents are more than one receipt page holds, so the protocol needs a continuation
    // page.
    for (int i = 0; i < 20; ++i)
        statements << QStringLiteral("insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, VALOR, RETORNAR) "
                                     "values (900, 1, %1, 'N')")
                          .arg(100 + i);
    demo.exec(statements);
    const orv::test::PdfProbe pdf = print({"900"}, true);
    ASSERT_EQ(pdf.pageCount(), 1);   // two pages of copy 1, each with its cut band, on one sheet
    const QString text = pdf.text(1);
    EXPECT_TRUE(text.contains("Pág.: 1/2")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pág.: 2/2"));
    EXPECT_TRUE(text.contains("1ºVIA-CLIENTE"));
    // The spelling differs from the line above: a first page is labelled 1ºVIA, the continuation
    // page 1ºVia. The comparison respects case, so each line checks a page of its own.
    EXPECT_TRUE(text.contains("1ºVia-CLIENTE"));
    EXPECT_TRUE(text.contains("Roteiro: Zona Sul - Vila Mariana e Berrini/"));
    // The last document keeps number 20, so items are counted through the pages and do not start
    // again at 1.
    EXPECT_TRUE(text.contains("20 Guia de recolhimento do FGTS"));
}

TEST_F(ReceiptPdfTest, ReceiptsThatDoNotFitOnTheDiskAreNotSavedAndTheMessageSaysWhy)
{
    TfrmRptProtocolo report;
    report.ProtocolIds = {"1", "2", "3", "4", "5", "6"};
    const QString file = folder.filePath(QStringLiteral("recibos.pdf"));
    // A save without a limit shows that the file needs more than 20 KB, so the limit below is
    // certain to be reached. The file is then removed, so that a file found later can only come
    // from the failed save.
    ASSERT_TRUE(report.SaveGraphicAsPDF(file));
    ASSERT_GT(QFileInfo(file).size(), 20 * 1024);
    QFile::remove(file);
    // The disk fills once the protocols are read.
    std::optional<orv::test::FileSizeLimit> full;
    // The limit begins with the first page reported and stays until full is reset; set earlier, it
    // could also hit files written while the protocols are read.
    report.OnPageProgress = [&full](int done, int) {
        if (done == 1)
            full.emplace(20 * 1024);
    };
    EXPECT_FALSE(report.SaveGraphicAsPDF(file));
    full.reset();
    EXPECT_FALSE(QFile::exists(file));
    // Hidden files are listed too, so a partial file left under another name would also be found.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text,
              QStringLiteral("Não foi possível gravar o arquivo \"%1\": Não há espaço suficiente no disco.").arg(file));
}

TEST_F(ReceiptPdfTest, TheCodeReadsOverADarkBackgroundPicture)
{
    QImage dark(670, 320, QImage::Format_RGB32);
    // This colour has a grey value of 26, far below the 80 tested for, which leaves room for JPEG
    // loss; white paper would give 255.
    dark.fill(QColor(20, 20, 60));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name from which Qt could tell it.
    dark.save(&buffer, "JPG");
    demo.setBackground(jpeg, ".jpg");

    const orv::test::PdfProbe pdf = print({"5"}, false);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QImage picture = pdf.render(1, 75);
    // The picture lies behind the item lines of both copies...
    constexpr double dpmm = 75 / 25.4;
    // The sample lies 70 mm from the left and 90 mm below each receipt's top; for the first copy
    // that is pixel 207, 296 at 75 dpi.
    for (double top : {topMargin, topMargin + receiptStep})
        EXPECT_LT(qGray(picture.pixel(QPointF((leftMargin + 60) * dpmm, (top + 90) * dpmm).toPoint())), 80);
    // ...and both codes still read.
    EXPECT_EQ(codeAt(pdf, 1, topMargin).text, "000005-15");
    EXPECT_EQ(codeAt(pdf, 1, topMargin + receiptStep).text, "000005-15");
}

TEST_F(ReceiptPdfTest, ProtocolsThatDoNotExistPrintNothingButAnEmptySheet)
{
    TfrmRptProtocolo report;
    // One number without a protocol and one text that is no number: neither gives a page, and the
    // save still succeeds without a message.
    report.ProtocolIds = {"4711", "abc"};
    const QString file = folder.filePath("vazio.pdf");
    EXPECT_TRUE(report.SaveGraphicAsPDF(file));
    EXPECT_TRUE(report.Pages().isEmpty());
    EXPECT_TRUE(messages->requests().isEmpty());
}

} // namespace

namespace {

TEST_F(ReceiptPdfTest, AnExtensionWithoutAPictureIsNoBackground)
{
    // Only the extension is stored, with empty picture data; the background has to stay null and
    // nobody is told of an error.
    demo.setBackground({}, ".jpg");
    TfrmRptProtocolo report;
    report.ProtocolIds = {"1"};
    EXPECT_TRUE(report.SaveGraphicAsPDF(folder.filePath("sem-fundo.pdf")));
    EXPECT_TRUE(report.Company().background.isNull());
    EXPECT_TRUE(messages->requests().isEmpty());
}

} // namespace

namespace {

TEST_F(ReceiptPdfTest, StoredParametersThatCannotBeReadPrintNothing)
{
    // Without the procedure the receipt is still saved. The e-mail and the second phone number
    // come out empty, while the first number, which does not depend on it, stays.
    demo.exec({"drop procedure GETPARAMS"});
    TfrmRptProtocolo report;
    report.ProtocolIds = {"1"};
    ASSERT_TRUE(report.SaveGraphicAsPDF(folder.filePath("sem-parametros.pdf")));
    EXPECT_EQ(report.Company().email, "");
    EXPECT_EQ(report.Company().phone, "Tel1.:(11)3272-4400 Tel2.: ");
}

} // namespace
