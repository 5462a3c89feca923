#include "BandedReport.h"

#include "BandCanvas.h"
#include "DataSet.h"

namespace orv::report {

// One preparation: the page being filled and how far down it is.
class BandedReport::Run
{
public:
    explicit Run(const BandedReport &report) : m_report(report) {}

    PreparedReport finish()
    {
        if (m_prepared.pages.empty())
            startPage();
        footPage();
        const QString token = pageTotalToken();
        const QString total = QString::number(m_prepared.pageCount());
        for (ReportPage &page : m_prepared.pages)
            for (ReportItem &item : page.items)
                if (auto *text = std::get_if<ReportText>(&item))
                    text->text.replace(token, total);
        m_prepared.title = m_report.title;
        m_prepared.pageSize = m_report.pageSize;
        return std::move(m_prepared);
    }

    void put(const ReportBand &band)
    {
        if (!band.prints())
            return;
        if (m_prepared.pages.empty() || m_y + band.height > bottom() + 0.001) {
            if (!m_prepared.pages.empty())
                footPage();
            startPage();
        }
        place(band);
    }

private:
    double bottom() const
    {
        return m_report.pageSize.height() - m_report.margins.bottom() - m_report.pageFooter.height;
    }

    void startPage()
    {
        m_prepared.pages.emplace_back();
        m_y = m_report.margins.top();
        if (m_report.pageHeader.prints())
            place(m_report.pageHeader);
        for (const ReportBand &child : m_report.headerChildren)
            if (child.prints())
                place(child);
    }

    void footPage()
    {
        if (!m_report.pageFooter.prints())
            return;
        m_y = bottom();
        place(m_report.pageFooter);
    }

    void place(const ReportBand &band)
    {
        BandCanvas canvas(m_prepared.pages.back(), QPointF(m_report.margins.left(), m_y), m_report.bandWidth(),
                          m_prepared.pageCount());
        if (band.layout)
            band.layout(canvas);
        m_y += band.height;
    }

    const BandedReport &m_report;
    PreparedReport m_prepared;
    double m_y = 0;
};

PreparedReport BandedReport::prepare(int count, const std::function<void(int)> &moveTo) const
{
    Run run(*this);
    for (int i = 0; i < count; ++i) {
        moveTo(i);
        run.put(detail);
        for (const ReportBand &child : detailChildren)
            run.put(child);
    }
    return run.finish();
}

PreparedReport BandedReport::prepare(DataSet &records) const
{
    if (!records.active())
        return prepare(0, [](int) {});
    records.first();
    return prepare(records.recordCount(), [&records](int i) {
        if (i > 0)
            records.next();
    });
}

} // namespace orv::report
