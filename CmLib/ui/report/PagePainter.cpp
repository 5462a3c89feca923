/*
 * Draws prepared report pages with a QPainter, on whatever device the caller has begun it.
 * paintPage goes through a page's items in their stored order, so a later item covers an earlier
 * one, and converts millimetres to device units with a DeviceScale for the given resolution.
 * renderPage builds a white image of the page's size and runs paintPage on it. The resolution
 * passed must match the device's own, since boxes follow the first and point sizes the second.
 */
#include "CmLib/ui/report/PagePainter.h"

#include "CmLib/ui/report/PageImageScaling.h"
#include "CmLib/ui/report/PreparedReport.h"
#include "CmLib/ui/report/ReportPage.h"
#include "CmLib/ui/report/ReportUnits.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace orv::report {

namespace {

QFont qtFont(const ReportFont &font)
{
    QFont qt(font.family);
    qt.setPointSizeF(font.points);
    qt.setBold(font.bold);
    return qt;
}

// A stretched picture fills its box. Any other keeps its proportions and is centred: at its
// natural size if that fits, else shrunk, so that 60 x 20 mm in a box of 40 x 20 mm becomes 40 x
// 13.3 mm. A null image has no size to work from and gets the box itself.
QRectF pictureBox(const ReportPicture &picture, const DeviceScale &scale)
{
    const QRectF box = scale(picture.box);
    if (picture.fit == PictureFit::Stretch || picture.image.isNull())
        return box;
    QSizeF size(scale(pixelsToMillimetres(picture.image.width())), scale(pixelsToMillimetres(picture.image.height())));
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box.size(), Qt::KeepAspectRatio);
    return {box.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

} // namespace

void paintPage(QPainter &painter, const ReportPage &page, double dotsPerInch)
{
    const DeviceScale scale(dotsPerInch);
    ReportFont currentFont;
    // Needed besides currentFont: a first text whose font equals a default ReportFont would
    // otherwise be drawn in the painter's own font.
    bool fontSet = false;
    for (const ReportItem &item : page.items) {
        if (const auto *text = std::get_if<ReportText>(&item)) {
            if (!fontSet || !(text->font == currentFont)) {
                painter.setFont(qtFont(text->font));
                currentFont = text->font;
                fontSet = true;
            }
            painter.setPen(Qt::black);
            painter.drawText(scale(text->box), text->flags, text->text);
        } else if (const auto *line = std::get_if<ReportLine>(&item)) {
            painter.setPen(QPen(line->color, scale(line->width)));
            painter.drawLine(QLineF(scale(line->line.p1()), scale(line->line.p2())));
        } else if (const auto *frame = std::get_if<ReportFrame>(&item)) {
            painter.setPen(QPen(Qt::black, scale(frame->width)));
            // Without this a brush left on the painter would fill the frame and hide what was
            // drawn under it.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(scale(frame->box));
        } else if (const auto *fill = std::get_if<ReportFill>(&item)) {
            painter.fillRect(scale(fill->box), fill->color);
        } else if (const auto *picture = std::get_if<ReportPicture>(&item)) {
            // Module edges stay sharp: a QR code is not smoothed when it is stretched.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, picture->fit != PictureFit::Stretch);
            painter.drawImage(pictureBox(*picture, scale), picture->image);
        }
    }
}

QImage renderPage(const PreparedReport &report, int index, double dotsPerInch)
{
    // The scale goes into the resolution, so size, positions and fonts grow together: 96 dpi at
    // scale 2 is painted as 192 dpi.
    dotsPerInch *= pageImageScale();
    const DeviceScale scale(dotsPerInch);
    QImage picture(QSizeF(scale(report.pageSize.width()), scale(report.pageSize.height())).toSize(),
                   QImage::Format_RGB32);
    // The picture's own resolution, so that point sizes come out at the page's scale.
    picture.setDotsPerMeterX(int(dotsPerInch / millimetresPerInch * 1000));
    picture.setDotsPerMeterY(int(dotsPerInch / millimetresPerInch * 1000));
    // A new QImage holds undefined pixels, and paintPage draws only the items, not the paper.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // at() throws std::out_of_range for an index outside the pages, a negative one included.
    paintPage(painter, report.pages.at(std::size_t(index)), dotsPerInch);
    return picture;
}

} // namespace orv::report
