#pragma once

#include "CmLib/ui/report/ClsReportForm.h"
#include "app/reports/ReceiptData.h"

#include <memory>

// The protocol receipt, in graphic and text form: per protocol one or two copies, each over
// as many pages as its documents need. The print driver names the protocols, the number of
// copies and the top margin.
class TfrmRptProtocolo : public TClsReportForm
{
    Q_OBJECT

public:
    explicit TfrmRptProtocolo(QObject *owner = nullptr);

    QStringList ProtocolIds;   // protocol numbers as texts, in any order
    bool OneCopy = false;      // copy 1 ("CLIENTE") only
    int TopMargin = 0;         // pixels, 0 to 100

    ~TfrmRptProtocolo() override;

    // Reads the company; the protocols are read when the pages are asked for: all at once for
    // the preview and the text form, a part at a time for a print run to a file or a printer.
    void PrepareReport() override;

    // The page rows of the protocols, one entry per page row (read on first use after a
    // preparation).
    const QList<ReceiptPage> &Pages();
    const ReceiptCompany &Company() const { return m_company; }

protected:
    orv::report::PreparedReport BuildGraphicReport() override;
    std::unique_ptr<orv::report::PageStream> GraphicPages() override;
    orv::report::TextDocument BuildTextReport() override;
    bool HasTextData() override;

private:
    void ReadCompany();

    ReceiptSource m_source;
    ReceiptCompany m_company;
    bool m_read = false;
    QList<ReceiptPage> m_pages;
    int m_current = 0;

};
