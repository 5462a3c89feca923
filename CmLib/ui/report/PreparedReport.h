#pragma once

#include "CmLib/ui/report/ReportPage.h"
#include "CmLib/ui/report/ReportUnits.h"

#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <functional>
#include <vector>

namespace orv::report {

// The pages of a graphic report, laid out once and painted as often as needed: to the
// printer, to a PDF file, to the preview's pictures, or read by the export filters.
struct PreparedReport
{
    QString title;
    QSizeF pageSize = a4Size();   // millimetres
    std::vector<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
};

// Told after each page an output has painted (pages done, pages in all), for a progress
// window.
using PageProgress = std::function<void(int done, int total)>;

} // namespace orv::report
