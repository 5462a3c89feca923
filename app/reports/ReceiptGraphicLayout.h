#pragma once

#include "CmLib/ui/report/BandedReport.h"
#include "app/reports/ReceiptData.h"

// The graphic receipt: one detail band (189.7 by 135.6 mm) per page row on A4 sheets with
// 10 mm margins (10.3 at the top), a cut band after each page of copy 1, and a page header
// as high as the top margin chosen in the print dialog (pixels at 96 dpi). The pages and the
// company must outlive the report.
orv::report::BandedReport ReceiptGraphicReport(const QList<ReceiptPage> &pages, const ReceiptCompany &company,
                                               int topMarginPixels, const int *current);
