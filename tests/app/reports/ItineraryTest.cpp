/*
 * Checks the courier's itinerary report from the database rows to the printed page. Most tests go
 * through the fixture's print(), which reads one courier's protocols from a demo database, saves
 * the report as a PDF and returns a probe for its text and positions. The collision test skips the
 * PDF and measures the prepared layout itself. The remaining tests cover the refused text mode and
 * the saved print options. Messages from the report land in a scripted presenter that the fixture
 * installs.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "app/reports/ItineraryData.h"
#include "app/reports/ItineraryOptions.h"
#include "app/reports/RptItinerario.h"
#include "tests/app/reports/PageCollisions.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/PdfProbe.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

namespace {

// The layout on its own, to measure it.
class MeasuredItinerary : public TfrmRptItinerario
{
public:
    orv::report::PreparedReport layout() { return BuildGraphicReport(); }
};

class ItineraryTest : public testing::Test
{
protected:
    // The presenter is a member, so it exists before this body runs. The destructor uninstalls it
    // while the member is still alive.
    ItineraryTest() { orv::MessagePresenter::install(messages); }
    ~ItineraryTest() override { orv::MessagePresenter::install(nullptr); }

    // Prints with the given options and opens the result. The printed courier name is fixed,
    // whichever courier's rows are read.
    orv::test::PdfProbe print(int courier, bool address, bool signature)
    {
        // Declared before the report, which keeps a pointer to it, so that it is destroyed after
        // the report.
        ItineraryData itinerary;
        ReadItinerary(demo.module()->dbMain, demo.module()->trMain, courier, itinerary);
        TfrmRptItinerario report;
        report.Itinerary = &itinerary;
        report.Courier = QStringLiteral("Carlos Nascimento");
        report.PrintAddress = address;
        report.PrintSignature = signature;
        // The counter gives each print of a test its own file: itinerario1.pdf, then
        // itinerario2.pdf.
        const QString file = folder.filePath(QStringLiteral("itinerario%1.pdf").arg(++printed));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(report.SaveGraphicAsPDF(file));
        return orv::test::PdfProbe(file);
    }

    // A date relative to today as the report prints it: -5 is five days ago, 0 is today. Fixed
    // dates would not match the protocols these tests expect.
    static QString shortDate(int days) { return QDate::currentDate().addDays(days).toString("dd/MM/yy"); }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    DemoDatabase demo;
    orv::test::TemporaryFolder folder;
    int printed = 0;
};

TEST_F(ItineraryTest, OneLinePerProtocolWithObservationsUnderTheHeader)
{
    // Courier 3 has protocols 2 and 3, one with an observation and one without; both optional
    // bands are off.
    const orv::test::PdfProbe pdf = print(3, false, false);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString text = pdf.text(1);
    const QString rows = pdf.rows(1).join(QLatin1Char('\n'));
    // Each entry need only be part of the joined rows, so a failure names the one piece that is
    // missing.
    for (const QString &expected : QStringList{
             "ITINERÁRIO",
             "Contabilidade Horizonte Ltda",
             "Emissão: " + QDate::currentDate().toString("dd/MM/yyyy") + " Portador:Carlos Nascimento",
             "No. Emissão Prazo Razão Social/Nome Fantasia Telefone Criador por",
             "2 " + shortDate(-5) + " " + shortDate(-1) + " AUTO PEÇAS IRMÃOS MOREIRA LTDA MOREIRA PEÇAS 11 2959-3340 Renata Carvalho",
             "Observação Cobrar assinatura no contrato",
             "3 " + shortDate(-2) + " " + shortDate(0) + " CLÍNICA ODONTOLÓGICA SORRISO PLENO S/S",
             "Rua Vergueiro, 1855 Conjunto 42 - Vila Mariana - São Paulo - SP - 04101-000",
         })
        EXPECT_TRUE(rows.contains(expected)) << expected.toStdString() << "\n in: " << rows.toStdString();
    EXPECT_EQ(text.count("Observação"), 1);   // protocol 3 has none
    EXPECT_FALSE(text.contains("Endereço"));
    EXPECT_FALSE(text.contains("Data Recebimento"));

    const auto number = pdf.find("3", 1);
    ASSERT_FALSE(number.isEmpty());
    // The right edge must lie at 24.8, give or take 0.6.
    EXPECT_NEAR(number[0].box.right(), 10 + 14.8, 0.6);   // right-aligned in its column
    const auto label = pdf.find("Nascimento", 1);
    ASSERT_EQ(label.size(), 1);
    // The courier's name must end before 199.2, the right limit plus the same tolerance.
    EXPECT_LT(label[0].box.right(), 10 + 188.6 + 0.6);
}

TEST_F(ItineraryTest, AddressAndSignatureWhenAskedFor)
{
    const QStringList rows = print(3, true, true).rows(1);
    const QString text = rows.join(QLatin1Char('\n'));
    // Two protocols, so each optional band is expected twice.
    EXPECT_EQ(text.count("Endereço"), 2);
    // The address band's two lines, then the observation, then the signature field.
    const qsizetype at = rows.indexOf("Endereço RUA VOLUNTÁRIOS DA PÁTRIA, 2231--SANTANA");
    ASSERT_GE(at, 0) << text.toStdString();
    // indexOf matched the whole address row; the three rows that follow it must come in exactly
    // this order.
    EXPECT_EQ(rows.mid(at + 1, 3), (QStringList{"02011-400 SÃO PAULO-SP", "Observação Cobrar assinatura no contrato", "/ /"}));
    EXPECT_EQ(rows.count("Data Recebimento Nome (por extenso) Visto"), 2);
}

TEST_F(ItineraryTest, EveryTextHoldsItsTextInItsBoxAndNothingOverlaps)
{
    // The widest values the columns carry: the largest protocol number, a mobile number.
    demo.exec({"insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, OBSERVACAO, NAO_CLIENTE, "
               "RETIRADA, VODA_PORTADORID) values (2147483647, 1, 8, 2, '2028-08-28', '2028-08-30', 'Ligar antes', 'F', 'N', 3)",
               "update CLIENTE set TEL_DDD = '99', TEL = '99999-9999' where ID = 8"});
    // Read after the statements above, or the widened values would not be in the data. The new
    // protocol belongs to courier 3 and to client 8, whose telephone was widened, so one line
    // carries both extremes.
    ItineraryData itinerary;
    ReadItinerary(demo.module()->dbMain, demo.module()->trMain, 3, itinerary);
    MeasuredItinerary report;
    report.Itinerary = &itinerary;
    report.Courier = QStringLiteral("Carlos Nascimento");
    report.PrintAddress = true;
    report.PrintSignature = true;
    report.PrepareReport();
    const orv::report::PreparedReport prepared = report.layout();
    ASSERT_GE(prepared.pageCount(), 1);
    for (const orv::report::ReportPage &page : prepared.pages) {
        // Passing the full page height as the limit brings in items from the top of the page to
        // its bottom.
        const QStringList faults = PageCollisions(page, prepared.pageSize.height());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(ItineraryTest, BlankObservationsAndMissingDeadlines)
{
    // An observation of one blank must print no observation line, and a null deadline must leave
    // its column empty: in the expected row the client's name follows straight after the issue
    // date.
    demo.exec({"insert into PROTOCOLODIGI (ID, STATUS, CLIENTEID, CRIADOPOR, EMISSAO, PRAZOLIMITE, OBSERVACAO, NAO_CLIENTE, "
               "RETIRADA, VODA_PORTADORID) values (950, 1, 8, 2, '2024-03-05', null, ' ', 'F', 'N', 4)"});
    const QString text = print(4, false, false).rows(1).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains("950 05/03/24 ESCOLA INFANTIL PEQUENO PRÍNCIPE LTDA PEQUENO PRÍNCIPE")) << text.toStdString();
    EXPECT_EQ(text.count("Observação"), 1);   // protocol 5's only
}

TEST_F(ItineraryTest, TheTextModeIsRefused)
{
    // No rows are read: the refusal is expected whatever the itinerary holds, with one message to
    // the user.
    ItineraryData itinerary;
    TfrmRptItinerario report;
    report.Itinerary = &itinerary;
    EXPECT_FALSE(report.PrintText());
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, "Este relatório não está disponível em modo texto");
}

TEST_F(ItineraryTest, TheBoxesAreRememberedPerUser)
{
    TClsDBDataModule &module = *demo.module();
    // Nothing has been saved yet, so both boxes must come back unticked.
    ItineraryOptions first = LoadItineraryOptions(module);
    EXPECT_FALSE(first.address);
    EXPECT_FALSE(first.signature);
    SaveItineraryOptions(module, {true, false});
    // Each box is a row of its own, S for ticked and N for not, followed by user 1 and module 10.
    // The pattern leaves out the first letters because the two parameter names begin differently.
    EXPECT_EQ(demo.texts("select PARAMETRO || '=' || VALOR || ' ' || USUARIO || ' ' || MODULO from PARAMETROS "
                         "where PARAMETRO like '%TINERARIO%' order by PARAMETRO"),
              (QStringList{"INTINERARIO_ASSINA=N 1 10", "ITINERARIO_END=S 1 10"}));
    const ItineraryOptions again = LoadItineraryOptions(module);
    EXPECT_TRUE(again.address);
    EXPECT_FALSE(again.signature);
}

} // namespace
