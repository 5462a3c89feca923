#pragma once

#include "PreparedReport.h"
#include "ReportBand.h"

#include <QtCore/QMarginsF>

#include <functional>
#include <memory>
#include <vector>

namespace orv {
class DataSet;
}

namespace orv::report {

class PageStream;

// A banded report over a list of records: a page header (with the bands that follow it on
// every page, such as column titles), one detail band per record with its child bands, and a
// page footer at the foot of every page. A band that does not fit in what is left of a page
// starts a new one. Texts may carry pageTotalToken, replaced by the page count at the end (a
// stream counts the pages first for that, when the report says its texts show the total).
class BandedReport
{
public:
    static QString pageTotalToken() { return QStringLiteral("\x1F{total}"); }

    QString title;
    QSizeF pageSize = a4Size();
    QMarginsF margins{10, 10, 10, 10};   // millimetres
    ReportBand pageHeader;
    std::vector<ReportBand> headerChildren;
    ReportBand detail;
    std::vector<ReportBand> detailChildren;
    ReportBand pageFooter;
    bool usesPageTotal = false;   // some text carries pageTotalToken

    double bandWidth() const { return pageSize.width() - margins.left() - margins.right(); }

    // Lays out count records; moveTo(i) makes record i the current one before its bands are
    // asked whether they print and laid out.
    PreparedReport prepare(int count, const std::function<void(int)> &moveTo) const;
    // The same over a dataset, from its first row to its last.
    PreparedReport prepare(DataSet &records) const;
    // The pages of prepare(count, moveTo), laid out one at a time as an output asks for them
    // and not kept: for a print run to a file or a printer. The bands are copied; what they
    // read must outlive the stream.
    std::unique_ptr<PageStream> stream(int count, std::function<void(int)> moveTo) const;
    // The same over records read as the pages need them: moveTo(i) makes record i the current
    // one, or says there is none (i is past the last record).
    std::unique_ptr<PageStream> stream(std::function<bool(int)> moveTo) const;

private:
    class Run;
    class Stream;
    bool walk(const std::function<bool(int)> &moveTo, Run &run) const;
};

} // namespace orv::report
