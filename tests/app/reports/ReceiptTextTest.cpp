/*
 * Checks the receipt in its text form, as the bytes sent to a dot-matrix printer and as the text
 * pages shown on the screen. Expected lines are built by line() and rule() from columns and texts,
 * then compared with the job that the sink recorded. The fixture adds protocol 901 with fixed
 * dates, because a comparison byte for byte cannot depend on the day of the run. The sink or
 * preview must exist before the report is printed or shown, since the report is not given it.
 */
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/report/EscPWriter.h"
#include "CmLib/ui/report/TextDocument.h"
#include "app/reports/ReceiptTextLayout.h"
#include "app/reports/RptProtocolo.h"
#include "platform/rtl/Windows1252.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"

#include "tests/CmLib/ui/report/RecordingPresenters.h"

#include <gtest/gtest.h>

namespace {

using Field = std::pair<int, const char *>;

// A golden line written from the layout: texts at their columns, blanks between.
QByteArray line(std::initializer_list<Field> fields)
{
    // Columns count characters, so the line is built as a QString and converted only at the end,
    // where Windows-1252 gives one byte for each character, accents included.
    QString text;
    for (const auto &[column, value] : fields) {
        const QString part = QString::fromUtf8(value);
        if (text.size() < column)
            text += QString(column - text.size(), QLatin1Char(' '));
        // A field replaces what already stands at its columns and does not push it aside. {0,
        // "ITEM"} and {5, "DESCRICAO"} give "ITEM DESCRICAO"; nothing is padded after the last
        // field.
        text = text.left(column) + part + text.mid(column + part.size());
    }
    return orv::toWindows1252(text) + "\r\n";
}

QByteArray rule(char c)
{
    // 132 characters is the full width of a line in condensed print.
    return QByteArray(132, c) + "\r\n";
}

// A protocol of fixed dates: client 4 (no postal address, one route), two documents, the
// second with a note.
class ReceiptTextTest : public testing::Test
{
protected:
    ReceiptTextTest()
    {
        orv::MessagePresenter::install(messages);
        // The first document has reference, due date and value but no return date; the second has
        // a return date and a note but none of those three. Between them they show each column
        // both filled and blank.
        demo.exec({"insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, DESTINATARIO, "
                   "NAO_CLIENTE, RETIRADA) values (901, 1, 4, 2, '2024-03-05', '2024-03-12', 'Sr. Joaquim', 'F', 'N')",
                   "insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, REFERENCIA, VENCIMENTO, VALOR, RETORNAR) "
                   "values (901, 3, '2024-02-01', '2024-03-20', 412.9, 'N')",
                   "insert into PROTOCOLODIGI_DOC (PROTOCOLODIGIID, DOCUMENTOID, RETORNAR, RETORNO, OBSERVACAO) "
                   "values (901, 6, 'S', '2024-03-15', 'Devolver assinado')"});
    }
    ~ReceiptTextTest() override { orv::MessagePresenter::install(nullptr); }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    DemoDatabase demo;
};

TEST_F(ReceiptTextTest, APageByteForByte)
{
    RecordingSink sink;
    TfrmRptProtocolo report;
    report.ProtocolIds = {"901"};
    report.OneCopy = true;
    ASSERT_TRUE(report.PrintText());
    ASSERT_EQ(sink.jobs.size(), 1);

    // The length is given because the bytes contain a NUL, at which a plain C string would end.
    // ESC P sets 10 characters to the inch, ESC ( t assigns a character table, ESC t selects it
    // and SI turns condensed print on.
    QByteArray expected("\x1BP" "\x1B(t\x03\x00\x01\x7F\x01\x1Bt\x01" "\x0F", 14);
    expected += "\r\n";   // the top margin
    expected += rule('=');
    expected += line({{0, "PROTOCOLO No:"}, {14, "901"}, {40, "|"}, {41, "Mercadinho Bom Preço Eireli"}, {118, "1ºVIA-CLIENTE"}});
    // The two dashes together are an empty address complement: the separators stay even when a
    // part is missing.
    expected += line({{0, "892c-91e0-a653-ba19 df81-a90f-89d9-9bcd"}, {40, "|"}, {41, "Rua da Mooca, 3120--Mooca-São Paulo-SP-03104-002"},
                      {119, "[X] SAIDA"}});
    expected += line({{0, "EMISSAO:"}, {14, "05/03/2024"}, {40, "|"}, {119, "[ ] ENTRADA"}});
    expected += line({{0, "PRAZO ENTREGA:"}, {14, "12/03/2024"}, {30, "Pág.: 1/1"}, {40, "|"}, {41, "CNPJ/CPF:"},
                      {50, "19.274.630/0001-82"}, {79, "PROTOCOLO CRIADO POR:"}, {100, "Renata Carvalho"}});
    expected += rule('-');
    expected += line({{0, "ITEM"}, {5, "DESCRICAO"}, {71, "REFERENCIA"}, {82, "VENCIMENTO"}, {104, "VALOR"}, {110, "RETORNAR"},
                      {119, "DATA RETORNO"}});
    expected += rule('-');
    // The amount ends at column 109, like its heading: 103 + 6 characters here, 104 + 5 for VALOR.
    expected += line({{2, "1"}, {4, "Guia do Simples Nacional (DAS)"}, {71, "01/02/2024"}, {82, "20/03/2024"}, {103, "412,90"},
                      {110, "Não"}});
    expected += line({{2, "2"}, {4, "Contrato social (alteração para assinatura)"}, {110, "Sim"}, {119, "15/03/2024"}});
    expected += line({{4, "Devolver assinado"}});
    // Twelve blank lines fill the page to its 32: twelve lines come before them and eight after. A
    // further document line would leave one blank fewer.
    for (int blank = 11; blank <= 22; ++blank)
        expected += "\r\n";
    expected += line({{4, "__/__/____  ___________________________________________________"}});
    expected += line({{4, "Data         Nome ( extenso )"}});
    expected += "\r\n";
    expected += rule('-');
    expected += line({{1, "Contabilidade Horizonte Ltda"}, {99, "contato@horizontecontabil.com.br"}});
    expected += line({{1, "Rua Vergueiro, 1855 Conjunto 42 - Vila Mariana - São Paulo - SP - 04101-000"},
                      {93, "Tel1.:(11)3272-4400 Tel2.:11 3272-4401"}});
    expected += "\r\n";
    expected += line({{0, "---------------"}, {15, " recorte aqui "}, {29, "-------------------------------------------------------------------------------------------------------"}});
    expected += QByteArray("\0" "\x12" "\0", 3);   // NUL instead of a form feed, normal width, finish

    // Split into lines so that a failure names the line that differs. The carriage returns stay in
    // the parts and are compared too, and the last part holds the three closing bytes.
    const QList<QByteArray> got = sink.jobs[0].split('\n');
    const QList<QByteArray> want = expected.split('\n');
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i)
        EXPECT_EQ(got[i], want[i]) << "line " << i;
}

TEST_F(ReceiptTextTest, TwoCopiesAreSheetsOf32LinesEndedByNul)
{
    RecordingSink sink;
    TfrmRptProtocolo report;
    report.ProtocolIds = {"901", "3"};
    ASSERT_TRUE(report.PrintText());
    // value(0) gives an empty array if no job was recorded, so the checks below fail without
    // reading past the list.
    const QByteArray job = sink.jobs.value(0);
    // Four sheets (protocol 3 and 901, two copies each), each 32 lines and a NUL.
    EXPECT_EQ(job.count('\0'), 4 + 1 + 1);   // four page ends, one in the character table code, the finish
    // Each sheet has the same 32 lines whatever the number of documents: 4 × 32 = 128 line ends.
    EXPECT_EQ(job.count("\r\n"), 4 * 32);
    // The blank after the 3 keeps the search from matching a longer number that begins with 3.
    EXPECT_LT(job.indexOf("PROTOCOLO No: 3 "), job.indexOf("PROTOCOLO No: 901"));
    // \xBA is the byte for º in Windows-1252, the encoding of the job.
    EXPECT_LT(job.indexOf("1\xBAVIA-CLIENTE"), job.indexOf("2\xBAVIA-ARQUIVO"));
}

TEST_F(ReceiptTextTest, TheScreenShowsTheTextPages)
{
    RecordingPreview preview;
    TfrmRptProtocolo report;
    report.ProtocolIds = {"901"};
    report.OneCopy = true;
    ASSERT_TRUE(report.PreviewText());
    ASSERT_EQ(preview.text.size(), 1u);
    // The preview gets text pages rather than printer bytes, so accents are compared as ordinary
    // characters.
    const QString text = preview.text[0].plainText();
    EXPECT_TRUE(text.contains("PROTOCOLO No: 901")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pág.: 1/1"));
}

} // namespace
