#include "CmLib/ui/report/BandedReport.h"

#include "CmLib/ui/report/BandCanvas.h"
#include "CmLib/ui/report/PageStream.h"
#include "platform/db/DataSet.h"

namespace orv::report {

// One walk through the records: the page being filled and how far down it is. Each finished
// page goes to the receiver, which may keep it (moving it away) or paint it and leave it to be
// filled again; without layout only the pages are counted.
class BandedReport::Run
{
public:
    using Receiver = std::function<bool(ReportPage &)>;

    Run(const BandedReport &report, Receiver receive, bool layout = true)
        : m_report(report), m_receive(std::move(receive)), m_layout(layout)
    {
    }

    int pageCount() const { return m_pages; }

    // False once the receiver has refused a page.
    bool put(const ReportBand &band)
    {
        if (!band.prints())
            return true;
        if (m_pages == 0 || m_y + band.height > bottom() + 0.001) {
            if (m_pages > 0 && !finishPage())
                return false;
            startPage();
        }
        place(band);
        return true;
    }

    bool finish()
    {
        if (m_pages == 0)
            startPage();
        return finishPage();
    }

private:
    double bottom() const
    {
        return m_report.pageSize.height() - m_report.margins.bottom() - m_report.pageFooter.height;
    }

    void startPage()
    {
        m_page.items.clear();
        ++m_pages;
        m_y = m_report.margins.top();
        if (m_report.pageHeader.prints())
            place(m_report.pageHeader);
        for (const ReportBand &child : m_report.headerChildren)
            if (child.prints())
                place(child);
    }

    bool finishPage()
    {
        if (m_report.pageFooter.prints()) {
            m_y = bottom();
            place(m_report.pageFooter);
        }
        return !m_receive || m_receive(m_page);
    }

    void place(const ReportBand &band)
    {
        if (m_layout && band.layout) {
            BandCanvas canvas(m_page, QPointF(m_report.margins.left(), m_y), m_report.bandWidth(), m_pages);
            band.layout(canvas);
        }
        m_y += band.height;
    }

    const BandedReport &m_report;
    Receiver m_receive;
    bool m_layout;
    ReportPage m_page;
    int m_pages = 0;
    double m_y = 0;
};

namespace {

// Puts the page count where the texts of a laid-out page carry its token.
void fillPageTotal(ReportPage &page, const QString &total)
{
    const QString token = BandedReport::pageTotalToken();
    for (ReportItem &item : page.items)
        if (auto *text = std::get_if<ReportText>(&item))
            text->text.replace(token, total);
}

// A count of records as a walk's "move to".
std::function<bool(int)> countedRecords(int count, std::function<void(int)> moveTo)
{
    return [count, moveTo = std::move(moveTo)](int i) {
        if (i >= count)
            return false;
        moveTo(i);
        return true;
    };
}

} // namespace

bool BandedReport::walk(const std::function<bool(int)> &moveTo, Run &run) const
{
    for (int i = 0; moveTo(i); ++i) {
        if (!run.put(detail))
            return false;
        for (const ReportBand &child : detailChildren)
            if (!run.put(child))
                return false;
    }
    return run.finish();
}

PreparedReport BandedReport::prepare(int count, const std::function<void(int)> &moveTo) const
{
    PreparedReport prepared;
    Run run(*this, [&prepared](ReportPage &page) {
        prepared.pages.push_back(std::move(page));
        return true;
    });
    walk(countedRecords(count, moveTo), run);
    const QString total = QString::number(prepared.pageCount());
    for (ReportPage &page : prepared.pages)
        fillPageTotal(page, total);
    prepared.title = title;
    prepared.pageSize = pageSize;
    return prepared;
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

// The pages laid out as they are asked for, one at a time; the page count comes from a walk
// that places the bands without laying them out.
class BandedReport::Stream : public PageStream
{
public:
    Stream(BandedReport report, std::function<bool(int)> moveTo)
        : m_report(std::move(report)), m_moveTo(std::move(moveTo))
    {
    }

    QString title() const override { return m_report.title; }

    int pageCount() const override
    {
        if (m_pageCount < 0) {
            Run counting(m_report, {}, false);
            m_report.walk(m_moveTo, counting);
            m_pageCount = counting.pageCount();
        }
        return m_pageCount;
    }

    bool forEachPage(const std::function<bool(const ReportPage &)> &receive) const override
    {
        // The count costs a walk of its own: only for a report that shows it.
        const QString total = m_report.usesPageTotal ? QString::number(pageCount()) : QString();
        Run run(m_report, [&](ReportPage &page) {
            if (!total.isEmpty())
                fillPageTotal(page, total);
            return receive(page);
        });
        return m_report.walk(m_moveTo, run);
    }

private:
    BandedReport m_report;
    std::function<bool(int)> m_moveTo;
    mutable int m_pageCount = -1;
};

std::unique_ptr<PageStream> BandedReport::stream(int count, std::function<void(int)> moveTo) const
{
    return stream(countedRecords(count, std::move(moveTo)));
}

std::unique_ptr<PageStream> BandedReport::stream(std::function<bool(int)> moveTo) const
{
    return std::make_unique<Stream>(*this, std::move(moveTo));
}

} // namespace orv::report
