/*
 * Produces the protocol receipt along two paths. Pages() reads all the protocols at once and keeps
 * the result, which serves the prepared graphic report and the text form; GraphicPages() reads
 * part by part through an object of its own and leaves that result alone. Both print the company
 * data gathered by PrepareReport, which therefore has to run first. It also drops the kept pages,
 * so a changed list of protocols takes effect with the next preparation.
 */
#include "app/reports/RptProtocolo.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmQuery.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"
#include "CmLib/ui/report/PageStream.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "app/reports/CompanyPicture.h"
#include "app/reports/ReceiptGraphicLayout.h"
#include "app/reports/ReceiptLabels.h"
#include "app/reports/ReceiptPages.h"
#include "app/reports/ReceiptParts.h"
#include "app/reports/ReceiptQuery.h"
#include "app/reports/ReceiptTextLayout.h"
#include "platform/db/Field.h"

namespace {

// A stored parameter without user; a failed read prints nothing.
QString companyParam(TClsDBDataModule *module, const char *name, const char *moduleId)
{
    // A failed read comes back as a marker value, which would otherwise be printed as if it were
    // the parameter.
    const QString value = module->GetUserParam(QLatin1String(name), QString(), QLatin1String(moduleId));
    return value == TClsDBDataModule::FailedRead() ? QString() : value;
}

} // namespace

TfrmRptProtocolo::TfrmRptProtocolo(QObject *owner)
    : TClsReportForm(owner)
{
    setObjectName(QStringLiteral("frmRptProtocolo"));
    ExistReportGraphic = true;
    ExistReportText = true;
}

TfrmRptProtocolo::~TfrmRptProtocolo() = default;

void TfrmRptProtocolo::PrepareReport()
{
    TClsReportForm::PrepareReport();
    ReadCompany();
    m_pages.clear();
    m_source = ReceiptSource();
    // The flag decides whether Pages() reads again; clearing the lists alone would leave it
    // returning an empty list.
    m_read = false;
}

const QList<ReceiptPage> &TfrmRptProtocolo::Pages()
{
    // A flag and not a test for empty pages, so that a selection without receipts is not read
    // again at each call. If the read throws, the flag stays false and the next call tries again.
    if (!m_read) {
        if (!OrvTransactionDados->active())
            OrvTransactionDados->startTransaction();
        m_source = ReadReceiptSource(TClsDBDataModule::Current()->dbMain, OrvTransactionDados, ProtocolIds, OneCopy);
        // Ends the transaction even when it was already running on entry, so a caller cannot count
        // on it afterwards.
        OrvTransactionDados->rollback();
        // The pages are built for the print mode in force at this first call; another mode needs a
        // new preparation.
        m_pages = BuildReceiptPages(m_source, PrintMode == ModeText);
        m_read = true;
    }
    return m_pages;
}

void TfrmRptProtocolo::ReadCompany()
{
    TClsDBDataModule *module = TClsDBDataModule::Current();
    m_company = ReceiptCompany();
    m_company.name = lblEmpresaDadosEmpresaReq;
    m_company.address = lblEnderecoDadosEmpresaReq;
    m_company.email = companyParam(module, "DADOS_EMAIL", "1");
    const QString dddFax = companyParam(module, "DADOS_DDD_FAX", "10");
    const QString fax = companyParam(module, "DADOS_EMP_FAX", "1");

    if (!OrvTransactionDados->active())
        OrvTransactionDados->startTransaction();
    REQUEST_DADOS_EMPRESA->open();
    const auto text = [this](const char *name) {
        // A column the query lacks gives an empty text here. BINARIO below is fetched and used
        // directly, so the query must have it.
        const orv::Field *field = REQUEST_DADOS_EMPRESA->findField(QLatin1String(name));
        return field ? field->asString() : QString();
    };
    m_company.phone = CompanyPhoneLine(text("DDD"), text("TELEFONE"), dddFax, fax);
    // An extension without bytes is no picture either.
    m_company.background = CompanyPictureImage(REQUEST_DADOS_EMPRESA->fieldByName(QStringLiteral("BINARIO"))->asBytes(),
                                               text("BINARIO_EXT"));
    // Closed only after the phone line and the picture have been made from the fields.
    REQUEST_DADOS_EMPRESA->close();
    OrvTransactionDados->rollback();
}

orv::report::PreparedReport TfrmRptProtocolo::BuildGraphicReport()
{
    const QList<ReceiptPage> &pages = Pages();
    // The layout gets the address of m_current, and the callback sets it before a row is drawn;
    // that is how the bands know which page they print.
    const orv::report::BandedReport report = ReceiptGraphicReport(pages, m_company, TopMargin, &m_current);
    return report.prepare(int(pages.size()), [this](int i) { m_current = i; });
}

std::unique_ptr<orv::report::PageStream> TfrmRptProtocolo::GraphicPages()
{
    // A print run of thousands of receipts holds one part of the protocols and one sheet at
    // a time. The stream owns the parts and their snapshot, so a page count and the print
    // read the same protocols, and the run's end ends the snapshot.
    auto parts = std::make_shared<ReceiptParts>(TClsDBDataModule::Current()->dbMain, ProtocolIds, OneCopy);
    const orv::report::BandedReport report = ReceiptGraphicReport(parts->pages(), m_company, TopMargin,
                                                                  parts->current());
    // The function holds a share of the parts, so they live as long as the stream does. The report
    // was built on the same object's pages and current row, which moveTo brings to the row asked
    // for.
    return report.stream([parts](int row) { return parts->moveTo(row); });
}

orv::report::TextDocument TfrmRptProtocolo::BuildTextReport()
{
    return ReceiptTextReport(Pages(), m_company);
}

bool TfrmRptProtocolo::HasTextData()
{
    // Asking this already reads the protocols; BuildTextReport then uses the same pages.
    return !Pages().isEmpty();
}
