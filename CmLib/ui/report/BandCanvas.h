#pragma once

#include "CmLib/ui/report/ReportPage.h"

#include <QtCore/QPointF>

namespace orv::report {

// Where a band lays out its items: positions in millimetres from the band's top left
// corner, translated onto the page being prepared.
class BandCanvas
{
public:
    BandCanvas(ReportPage &page, QPointF origin, double width, int pageNumber)
        : m_page(page), m_origin(origin), m_width(width), m_pageNumber(pageNumber)
    {
    }

    double width() const { return m_width; }
    int pageNumber() const { return m_pageNumber; }

    void text(const QRectF &box, const QString &text, const ReportFont &font, int flags = 0);
    void line(double x1, double y1, double x2, double y2, double width = 0.2, const QColor &color = Qt::black);
    void frame(const QRectF &box, double width = 0.2);
    void fill(const QRectF &box, const QColor &color = Qt::white);
    void picture(const QRectF &box, const QImage &image, PictureFit fit);

private:
    QRectF onPage(const QRectF &box) const { return box.translated(m_origin); }

    ReportPage &m_page;
    QPointF m_origin;
    double m_width;
    int m_pageNumber;
};

} // namespace orv::report
