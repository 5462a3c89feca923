#pragma once

#include "CmLib/ui/report/PageStream.h"
#include "CmLib/ui/report/PreparedReport.h"

#include <utility>

namespace orv::report {

// A prepared report's pages as a stream, for the outputs that take streams.
class PreparedPages : public PageStream
{
public:
    explicit PreparedPages(PreparedReport report) : m_report(std::move(report)) {}

    QString title() const override { return m_report.title; }
    int pageCount() const override { return m_report.pageCount(); }
    bool forEachPage(const std::function<bool(const ReportPage &)> &receive) const override;

private:
    PreparedReport m_report;
};

} // namespace orv::report
