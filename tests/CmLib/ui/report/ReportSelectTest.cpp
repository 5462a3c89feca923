/*
 * Checks how the choices of a print dialog are kept in the PARAMETROS table, and which runs leave
 * a row in USUARIO_LOG. The fixture sets the user name that the stored rows carry and empties the
 * log, so a test finds only its own entries there. Printing goes to a recording sink, which can be
 * told to refuse the job.
 */
#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "CmLib/ui/report/ClsReportForm.h"
#include "CmLib/ui/report/ReportSelect.h"
#include "tests/CmLib/ui/report/RecordingPresenters.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using orv::report::ReportOptions;

class ReportSelectTest : public testing::Test
{
protected:
    ReportSelectTest()
    {
        orv::MessagePresenter::install(messages);
        demo.module()->CmSQLGlobals->Usuario = QStringLiteral("SUPERVISOR");
        demo.exec({"delete from USUARIO_LOG"});
    }
    ~ReportSelectTest() override { orv::MessagePresenter::install(nullptr); }

    std::shared_ptr<orv::ScriptedMessagePresenter> messages = std::make_shared<orv::ScriptedMessagePresenter>();
    DemoDatabase demo;
};

TEST_F(ReportSelectTest, ChoicesAreStoredUnderTheFirstSixteenCharactersOfTheName)
{
    TClsDBDataModule &module = *demo.module();
    // First use: the first items, one-sided.
    const ReportOptions first = LoadReportOptions(module, "frmSelItinerarioPortador");
    EXPECT_EQ(first.output, ReportOptions::Screen);
    EXPECT_EQ(first.mode, ReportOptions::Graphic);
    EXPECT_FALSE(first.duplex);

    ReportOptions chosen;
    chosen.output = ReportOptions::Printer;
    chosen.mode = ReportOptions::Text;
    chosen.duplex = true;
    SaveReportOptions(module, "frmSelItinerarioPortador", chosen);
    // A key is the first 16 characters in upper case plus a two-letter suffix, so
    // frmSelItinerarioPortador gives FRMSELITINERARIO and then DU, MI or SD. Output and mode are
    // stored as numbers, and Printer and Text are both 1.
    EXPECT_EQ(demo.texts("select PARAMETRO || '=' || VALOR || ' ' || USUARIO || ' ' || MODULO from PARAMETROS "
                         "where PARAMETRO starting with 'FRMSELITINERARI' order by PARAMETRO"),
              (QStringList{"FRMSELITINERARIODU=S SUPERVISOR 10", "FRMSELITINERARIOMI=1 SUPERVISOR 10",
                           "FRMSELITINERARIOSD=1 SUPERVISOR 10"}));
    // Another dialog whose name begins with the same 16 characters shares them.
    const ReportOptions shared = LoadReportOptions(module, "frmSelItinerarioOutro");
    EXPECT_EQ(shared.output, ReportOptions::Printer);
    EXPECT_EQ(shared.mode, ReportOptions::Text);
    EXPECT_TRUE(shared.duplex);

    // A stored value that is not a number must fall back to the first choice instead of making the
    // load fail.
    demo.exec({"update PARAMETROS set VALOR = 'abc' where PARAMETRO = 'FRMSELITINERARIOSD'"});
    EXPECT_EQ(LoadReportOptions(module, "frmSelItinerarioPortador").output, ReportOptions::Screen);
}

// A text report of the master rows.
class Listing : public TClsReportForm
{
public:
    Listing() { ExistReportText = true; }
    bool rows = true;

protected:
    // Turning rows off plays a selection without data, which has to end the run before anything is
    // printed.
    bool HasTextData() override { return rows; }
    orv::report::TextDocument BuildTextReport() override
    {
        orv::report::TextDocument document;
        document.pages.emplace_back(1, 10);
        return document;
    }
};

// Three runs with the same form: one that prints, one without data and one that the sink refuses.
// The last two must return false.
TEST_F(ReportSelectTest, OnlyAPrintThatHappenedIsLogged)
{
    RecordingSink sink;
    ReportOptions options;
    options.output = ReportOptions::Printer;
    options.mode = ReportOptions::Text;
    Listing report;
    EXPECT_TRUE(RunReportSelect(report, options, "Impressão Itinerário - (12/12/2026)", "frmSelItinerario"));
    report.rows = false;
    EXPECT_FALSE(RunReportSelect(report, options, "Impressão Itinerário", "frmSelItinerario"));
    report.rows = true;
    sink.failWith = QStringLiteral("lp: recusado");
    EXPECT_FALSE(RunReportSelect(report, options, "Impressão Itinerário", "frmSelItinerario"));
    // The one row comes from the first run. Its title lost the dash and the date in brackets, so
    // the log names the report without the day it was printed for.
    EXPECT_EQ(demo.texts("select TELA || '|' || LOG || '|' || FORMNAME from USUARIO_LOG"),
              QStringList{"Impressão Itinerário|Impressão|frmSelItinerario"});
    EXPECT_EQ(ReportPrintedText(), "Impressão finalizada com sucesso");
}

} // namespace
