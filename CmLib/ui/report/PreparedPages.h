#pragma once

#include "PageStream.h"
#include "PreparedReport.h"

namespace orv::report {

// A prepared report's pages as a stream, for the outputs that take streams. The report must
// outlive it.
class PreparedPages : public PageStream
{
public:
    explicit PreparedPages(const PreparedReport &report) : m_report(report) {}

    QString title() const override { return m_report.title; }
    int pageCount() const override { return m_report.pageCount(); }
    bool forEachPage(const std::function<bool(const ReportPage &)> &receive) const override;

private:
    const PreparedReport &m_report;
};

} // namespace orv::report
