#pragma once

#include "ClsReportForm.h"
#include "ReceiptData.h"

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

    void PrepareReport() override;

    // What the last preparation laid out (one entry per page row).
    const QList<ReceiptPage> &Pages() const { return m_pages; }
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
    QList<ReceiptPage> m_pages;
    int m_current = 0;
};
