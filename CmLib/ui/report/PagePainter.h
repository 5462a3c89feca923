#pragma once

class QImage;
class QPainter;

namespace orv::report {

struct PreparedReport;
struct ReportPage;

// Paints one prepared page through a painter whose device has the given resolution, in
// device units (millimetres turned into device units item by item).
void paintPage(QPainter &painter, const ReportPage &page, double dotsPerInch);

// A page as a picture at the resolution (times the page-image scale of the user's report
// scaling switch), on white: what the preview window shows.
QImage renderPage(const PreparedReport &report, int index, double dotsPerInch);

} // namespace orv::report
