#pragma once

#include "CmLib/ui/report/PreparedReport.h"

class QImage;
class QPagedPaintDevice;
class QPainter;

namespace orv::report {

class PageStream;
struct ReportPage;

// Paints one prepared page through a painter whose device has the given resolution, in
// device units (millimetres turned into device units item by item).
void paintPage(QPainter &painter, const ReportPage &page, double dotsPerInch);
// Paints the pages one after another through a painter open on the device, turning the page
// between them, and tells the progress after each; false when a page could not be turned.
bool paintPages(QPainter &painter, QPagedPaintDevice &device, const PageStream &pages, double dotsPerInch,
                const PageProgress &progress);

// A page as a picture at the resolution (times the page-image scale of the user's report
// scaling switch), on white: what the preview window shows.
QImage renderPage(const PreparedReport &report, int index, double dotsPerInch);

} // namespace orv::report
