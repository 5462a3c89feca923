#pragma once

#include "CmLib/ui/report/ReportBand.h"
#include "CmLib/ui/report/ReportOptions.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace orv {
class DataSet;
}
namespace orv::report {
class PageStream;
struct PreparedReport;
struct TextDocument;
}
class TOrvIBTransaction;
class TCmQuery;

// The base of every report: a graphic layout (pages painted through QPainter to the printer,
// the screen preview or a PDF file) and a text layout (ESC/P bytes for a matrix printer, or
// shown as text), the company header read from the database, and two-sided printing.
// Subclasses say which layouts they have and build them; PrintReport runs the sequence.
class TClsReportForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ChoicePrinter MEMBER ChoicePrinter)
    Q_PROPERTY(bool ShowProgresQuickReport MEMBER ShowProgresQuickReport)
    Q_PROPERTY(bool PrintDuplex MEMBER PrintDuplex)
    Q_PROPERTY(bool ExistReportGraphic MEMBER ExistReportGraphic)
    Q_PROPERTY(bool ExistReportText MEMBER ExistReportText)

public:
    enum Mode { ModeGraphic = 0, ModeText = 1 };
    enum Output { OutputPrinter = 0, OutputScreen = 1, OutputPdf = 2 };

    explicit TClsReportForm(QObject *owner = nullptr);
    ~TClsReportForm() override;

    bool ChoicePrinter = true;
    bool ShowProgresQuickReport = true;
    bool PrintDuplex = false;
    std::function<void(TClsReportForm *)> OnPrepareReport;
    // Told after every page printed with ShowProgresQuickReport, or written to a PDF file.
    std::function<void(int done, int total)> OnPageProgress;
    bool ExistReportGraphic = false;
    bool ExistReportText = false;

    orv::DataSet *MasterDataSet = nullptr;
    int PrintMode = ModeGraphic;

    // The header and footer texts, filled from the company row at construction.
    QString qlblTitulo;
    QString lblEmpresaDadosEmpresaReq;
    QString lblEnderecoDadosEmpresaReq;

    TOrvIBTransaction *OrvTransactionDados = nullptr;
    TCmQuery *REQUEST_DADOS_EMPRESA = nullptr;

    // Selects the report's data; overrides call the base, which fires OnPrepareReport.
    virtual void PrepareReport();
    // mode: ModeGraphic or ModeText; output: OutputPrinter, OutputScreen or OutputPdf.
    // True when something was printed, shown or written.
    bool PrintReport(int mode, int output, const QString &fileName = {});
    bool PreviewGraphic() { return PrintReport(ModeGraphic, OutputScreen); }
    bool PrintGraphic() { return PrintReport(ModeGraphic, OutputPrinter); }
    bool PreviewText() { return PrintReport(ModeText, OutputScreen); }
    bool PrintText() { return PrintReport(ModeText, OutputPrinter); }
    bool SaveGraphicAsPDF(const QString &fileName) { return PrintReport(ModeGraphic, OutputPdf, fileName); }

    // Takes a dialog's choices and runs the matching print; PDF when the options say so.
    bool Run(const orv::report::ReportOptions &options);

    // The reason of the last failed print (empty after a success, an empty report or a
    // cancelled print dialog).
    QString LastError() const { return m_lastError; }
    // Whether the last print was cancelled by the user in the print dialog.
    bool Cancelled() const { return m_cancelled; }

protected:
    // The layouts, built once per print after PrepareReport.
    virtual orv::report::PreparedReport BuildGraphicReport();
    // The graphic pages for the printer or a PDF file: by default the pages of
    // BuildGraphicReport, all prepared first; a long run lays them out one at a time as they
    // are painted, so that it keeps no page. The preview always takes BuildGraphicReport's.
    virtual std::unique_ptr<orv::report::PageStream> GraphicPages();
    virtual orv::report::TextDocument BuildTextReport();
    // Whether the text layout has anything to print: the master rows by default.
    virtual bool HasTextData();

    // The standard page header (title, company name, a silver rule) and footer (a silver
    // rule, the company address) of the graphic layout.
    orv::report::ReportBand CompanyPageHeader() const;
    orv::report::ReportBand CompanyPageFooter() const;

private:
    enum class Outcome { Done, Empty, Cancelled, Failed };
    void LoadCompanyHeader();
    Outcome printGraphic(int output, const QString &fileName);
    Outcome writePdfFile(const orv::report::PageStream &pages, const QString &fileName,
                         const std::function<void(int done, int total)> &progress);
    Outcome printText(int output);

    QString m_lastError;
    bool m_cancelled = false;
};
