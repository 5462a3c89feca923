/*
 * Turns a band's drawing calls into items appended to the page in call order, shifted by the
 * band's origin; nothing is painted here. Empty texts and null pictures add no item.
 */
#include "CmLib/ui/report/BandCanvas.h"

namespace orv::report {

void BandCanvas::text(const QRectF &box, const QString &text, const ReportFont &font, int flags)
{
    if (!text.isEmpty())
        m_page.items.emplace_back(ReportText{onPage(box), text, font, flags});
}

void BandCanvas::line(double x1, double y1, double x2, double y2, double width, const QColor &color)
{
    // With the origin at (10, 30), a line at y 11.5 lands at 41.5 on the page.
    m_page.items.emplace_back(ReportLine{QLineF(x1, y1, x2, y2).translated(m_origin), width, color});
}

void BandCanvas::frame(const QRectF &box, double width)
{
    m_page.items.emplace_back(ReportFrame{onPage(box), width});
}

void BandCanvas::fill(const QRectF &box, const QColor &color)
{
    m_page.items.emplace_back(ReportFill{onPage(box), color});
}

void BandCanvas::picture(const QRectF &box, const QImage &image, PictureFit fit)
{
    if (!image.isNull())
        m_page.items.emplace_back(ReportPicture{onPage(box), image, fit});
}

} // namespace orv::report
