#pragma once

#include "CmLib/ui/report/TextDocument.h"
#include "app/reports/ReceiptData.h"

// The text receipt for the matrix printer: one page of 132 condensed columns per page row,
// 32 lines a sheet (one blank line on top, the page's 31 lines, the cut rule last), a NUL
// instead of a form feed between pages.
orv::report::TextDocument ReceiptTextReport(const QList<ReceiptPage> &pages, const ReceiptCompany &company);

// One page row as laid out on its sheet.
orv::report::TextPage ReceiptTextPage(const ReceiptPage &page, const ReceiptCompany &company);
