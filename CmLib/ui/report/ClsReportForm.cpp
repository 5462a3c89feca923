/*
 * Runs a report from the user's choices to paper, screen or a PDF file. Run stores the options and
 * calls PrintReport, which checks that the layout exists, lets PrepareReport select the data and
 * hands over to printGraphic or printText. These build the layout through the virtual methods and
 * answer with an Outcome, which PrintReport alone turns into a message and a bool. A step that
 * fails leaves its reason in m_lastError before it returns. The company texts are read once, at
 * construction, and copied into the standard bands.
 */
#include "CmLib/ui/report/ClsReportForm.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmQuery.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/core/framework/OrvMessage.h"
#include "CmLib/core/framework/WaitCursor.h"
#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/EscPWriter.h"
#include "CmLib/ui/report/PdfOutput.h"
#include "CmLib/ui/report/PreparedPages.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "CmLib/ui/report/PreviewPresenter.h"
#include "CmLib/ui/report/PrintProgressPresenter.h"
#include "CmLib/ui/report/PrinterChooser.h"
#include "CmLib/ui/report/PrinterOutput.h"
#include "CmLib/ui/report/RawPrintSink.h"
#include "CmLib/ui/report/TextDocument.h"
#include "platform/db/Field.h"

#include <QtPrintSupport/QPrinter>

namespace {

// Ends in a space because PrintReport appends the name of the mode.
const QString notAvailable = QStringLiteral("Este relatório não está disponível em modo ");
const QString noData = QStringLiteral("Seleção atual resultou em um relatório sem dados para impressão");
const QString noPreview = QStringLiteral("A visualização na tela não está disponível.");

void showInformation(const QString &text)
{
    OrvMessage(text, TOrvDlgType::dtInformation, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
}

void showError(const QString &text)
{
    OrvMessage(text, TOrvDlgType::dtError, {TOrvDlgButton::dbOK}, TOrvDlgButton::dbOK);
}

// A print with progress: the progress window (when one is installed) is open while the pages
// go to the printer, and the report's own listener is told too.
class PrintProgress
{
public:
    // The page count is asked for only when there is a window to open, since a stream may have to
    // walk all its records to know it. With shown false the listener is dropped too, so nobody is
    // told.
    PrintProgress(bool shown, const orv::report::PageStream &pages, const orv::report::PageProgress &told)
        : m_presenter(shown ? orv::report::printProgressPresenter() : nullptr)
        , m_told(shown ? told : orv::report::PageProgress())
    {
        if (m_presenter)
            m_presenter->started(pages.title(), pages.pageCount());
    }
    // Closing in the destructor takes the window down on every way out of the print, a failed one
    // included.
    ~PrintProgress()
    {
        if (m_presenter)
            m_presenter->finished();
    }

    orv::report::PageProgress pages() const
    {
        if (!m_presenter)
            return m_told;
        // The function returned holds this object's address, so it must not be called after the
        // PrintProgress is gone.
        return [this](int done, int total) {
            m_presenter->pagePrinted(done, total);
            if (m_told)
                m_told(done, total);
        };
    }

private:
    orv::report::PrintProgressPresenter *m_presenter;
    orv::report::PageProgress m_told;
};

QString fieldText(TCmQuery *query, const char *name)
{
    // A column the table lacks gives an empty text instead of an error.
    const orv::Field *field = query->findField(QLatin1String(name));
    return field ? field->asString() : QString();
}

} // namespace

TClsReportForm::TClsReportForm(QObject *owner)
    : QObject(owner)
{
    OrvTransactionDados = new TOrvIBTransaction(this);
    OrvTransactionDados->setObjectName(QStringLiteral("OrvTransactionDados"));
    // Reads see what others have committed, take the last committed version of a row that is being
    // changed, and fail at once rather than wait for a lock.
    OrvTransactionDados->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    REQUEST_DADOS_EMPRESA = new TCmQuery(this);
    REQUEST_DADOS_EMPRESA->setObjectName(QStringLiteral("REQUEST_DADOS_EMPRESA"));
    REQUEST_DADOS_EMPRESA->setSelectSQL(QStringLiteral("select * from DADOS_EMPRESA\n\nwhere ID = 1"));
    REQUEST_DADOS_EMPRESA->setTransaction(OrvTransactionDados);

    if (TClsDBDataModule *module = TClsDBDataModule::Current()) {
        module->BindComponents(this, false);
        REQUEST_DADOS_EMPRESA->setDatabase(module->dbMain);
        // Without a data module or an open connection the company texts stay empty and the report
        // can still be built.
        if (module->dbMain->connected())
            LoadCompanyHeader();
    }
}

TClsReportForm::~TClsReportForm() = default;

void TClsReportForm::LoadCompanyHeader()
{
    if (!OrvTransactionDados->active())
        OrvTransactionDados->startTransaction();
    REQUEST_DADOS_EMPRESA->open();
    lblEmpresaDadosEmpresaReq = fieldText(REQUEST_DADOS_EMPRESA, "RAZAO_SOCIAL");
    // The separators are fixed, so a blank column keeps its own: "Rua A", "10", no complement and
    // "Centro" begin as "Rua A, 10", two spaces, "- Centro".
    lblEnderecoDadosEmpresaReq = fieldText(REQUEST_DADOS_EMPRESA, "ENDERECO") + QStringLiteral(", ")
                                 + fieldText(REQUEST_DADOS_EMPRESA, "NUMERO") + QLatin1Char(' ')
                                 + fieldText(REQUEST_DADOS_EMPRESA, "COMPLEMENTO") + QStringLiteral(" - ")
                                 + fieldText(REQUEST_DADOS_EMPRESA, "BAIRRO") + QStringLiteral(" - ")
                                 + fieldText(REQUEST_DADOS_EMPRESA, "CIDADE") + QStringLiteral(" - ")
                                 + fieldText(REQUEST_DADOS_EMPRESA, "UF") + QStringLiteral(" - ")
                                 + fieldText(REQUEST_DADOS_EMPRESA, "CEP");
    REQUEST_DADOS_EMPRESA->close();
    // The transaction served only to read, so there is nothing to commit.
    OrvTransactionDados->rollback();
}

void TClsReportForm::PrepareReport()
{
    if (OnPrepareReport)
        OnPrepareReport(this);
}

// The last error and the cancelled mark are cleared before the checks, so a refused mode leaves no
// reason from an earlier print. PrepareReport must come before the layout is built, because the
// build and HasTextData look at the data it selects. A cancelled print shows no message; callers
// tell it from a failure by Cancelled().
bool TClsReportForm::PrintReport(int mode, int output, const QString &fileName)
{
    const orv::WaitCursor busy;
    PrintMode = mode;
    m_lastError.clear();
    m_cancelled = false;
    if (mode == ModeGraphic && !ExistReportGraphic) {
        showInformation(notAvailable + QStringLiteral("gráfico"));
        return false;
    }
    if (mode == ModeText && !ExistReportText) {
        showInformation(notAvailable + QStringLiteral("texto"));
        return false;
    }
    PrepareReport();
    const Outcome outcome = mode == ModeGraphic ? printGraphic(output, fileName) : printText(output);
    switch (outcome) {
    case Outcome::Done:
        return true;
    case Outcome::Empty:
        showInformation(noData);
        return false;
    case Outcome::Cancelled:
        m_cancelled = true;
        return false;
    case Outcome::Failed:
        showError(m_lastError);
        return false;
    }
    return false;
}

bool TClsReportForm::Run(const orv::report::ReportOptions &options)
{
    using orv::report::ReportOptions;
    ShowProgresQuickReport = options.showProgress;
    ChoicePrinter = options.choicePrinter;
    // Two-sided printing holds for the printer alone: duplex ticked with the screen as output
    // gives false.
    PrintDuplex = options.duplex && options.output == ReportOptions::Printer;
    // The PDF choice comes first and overrides both the output and the mode, so a text report
    // asked for as PDF takes the graphic path.
    if (options.exportPdf)
        return SaveGraphicAsPDF(options.pdfFileName);
    const int output = options.output == ReportOptions::Printer ? OutputPrinter : OutputScreen;
    return PrintReport(options.mode == ReportOptions::Text ? ModeText : ModeGraphic, output);
}

// The preview takes the whole prepared report, while the printer and the PDF file take a page
// stream. Without a preview installed the screen choice fails with a message. This path never
// answers Empty: a graphic report without records is still printed.
TClsReportForm::Outcome TClsReportForm::printGraphic(int output, const QString &fileName)
{
    if (output == OutputScreen) {
        if (orv::report::PreviewPresenter *preview = orv::report::previewPresenter()) {
            preview->showGraphic(BuildGraphicReport());
            return Outcome::Done;
        }
        m_lastError = noPreview;
        return Outcome::Failed;
    }
    const std::unique_ptr<orv::report::PageStream> pages = GraphicPages();
    if (output == OutputPrinter) {
        QPrinter printer(QPrinter::HighResolution);
        // The dialog opens only when both flags are set; otherwise the print goes to the system's
        // default printer.
        if (ShowProgresQuickReport && ChoicePrinter && !orv::report::printerChooser().choose(printer))
            return Outcome::Cancelled;
        // Created after the dialog, so a cancelled print opens no progress window.
        PrintProgress progress(ShowProgresQuickReport, *pages, OnPageProgress);
        // The print dialog's "print to file" makes a PDF file: written as an exported one,
        // whole or not there.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            return writePdfFile(*pages, printer.outputFileName(), progress.pages());
        if (!orv::report::printPages(*pages, printer, PrintDuplex, &m_lastError, progress.pages()))
            return Outcome::Failed;
        return Outcome::Done;
    }
    // A direct export opens no progress window and tells the listener whatever
    // ShowProgresQuickReport says.
    return writePdfFile(*pages, fileName, OnPageProgress);
}

TClsReportForm::Outcome TClsReportForm::writePdfFile(const orv::report::PageStream &pages, const QString &fileName,
                                                     const std::function<void(int done, int total)> &progress)
{
    QString reason;
    if (orv::report::writePdf(pages, fileName, &reason, progress))
        return Outcome::Done;
    // The writer's reason is wrapped with the file name, as the user sees this text in the error
    // box.
    m_lastError = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, reason);
    return Outcome::Failed;
}

TClsReportForm::Outcome TClsReportForm::printText(int output)
{
    // Tested before the layout is built, so BuildTextReport can count on having rows unless a
    // subclass overrides the test.
    if (!HasTextData())
        return Outcome::Empty;
    const orv::report::TextDocument document = BuildTextReport();
    if (output == OutputPrinter) {
        if (!orv::report::rawPrintSink().send(orv::report::escPBytes(document), document.title, &m_lastError))
            return Outcome::Failed;
        return Outcome::Done;
    }
    // The text layout has no PDF form: the screen and the PDF choice show its preview.
    if (orv::report::PreviewPresenter *preview = orv::report::previewPresenter()) {
        preview->showText(document);
        return Outcome::Done;
    }
    m_lastError = noPreview;
    return Outcome::Failed;
}

orv::report::PreparedReport TClsReportForm::BuildGraphicReport()
{
    // An empty report by default; a subclass that sets ExistReportGraphic overrides this or
    // GraphicPages, and the preview needs this one.
    return {};
}

std::unique_ptr<orv::report::PageStream> TClsReportForm::GraphicPages()
{
    return std::make_unique<orv::report::PreparedPages>(BuildGraphicReport());
}

orv::report::TextDocument TClsReportForm::BuildTextReport()
{
    return {};
}

bool TClsReportForm::HasTextData()
{
    // No dataset, a closed one and one without rows all count as no data.
    return MasterDataSet && MasterDataSet->active() && !MasterDataSet->isEmpty();
}

orv::report::ReportBand TClsReportForm::CompanyPageHeader() const
{
    using namespace orv::report;
    ReportBand band;
    band.height = 13.0;
    // The texts are copied into the function when the band is made, so the band does not need the
    // form afterwards, and a title set later does not reach it. The title ends at 6 mm, the
    // company at 10.5 and the rule lies at 11.5, which leaves 1.5 mm of the 13 free above the next
    // band.
    band.layout = [title = qlblTitulo, company = lblEmpresaDadosEmpresaReq](BandCanvas &canvas) {
        canvas.text(QRectF(0, 0, canvas.width(), 6), title, arial(12, true), Qt::AlignLeft | Qt::AlignVCenter);
        canvas.text(QRectF(0, 6.5, canvas.width(), 4), company, arial(8, true), Qt::AlignLeft | Qt::AlignVCenter);
        canvas.line(0, 11.5, canvas.width(), 11.5, 0.3, QColor(192, 192, 192));
    };
    return band;
}

orv::report::ReportBand TClsReportForm::CompanyPageFooter() const
{
    using namespace orv::report;
    ReportBand band;
    band.height = 6.0;
    // The address is copied as in the header; its box ends at 5.5 mm, inside the 6 mm that the
    // report keeps free at the foot of each page.
    band.layout = [address = lblEnderecoDadosEmpresaReq](BandCanvas &canvas) {
        canvas.line(0, 0.5, canvas.width(), 0.5, 0.3, QColor(192, 192, 192));
        canvas.text(QRectF(0, 1.5, canvas.width(), 4), address, smallFonts(6.5), Qt::AlignLeft | Qt::AlignVCenter);
    };
    return band;
}
