#pragma once

class QPainter;

namespace orv::report {

struct ReportPage;

// Paints one prepared page through a painter whose device has the given resolution, in
// device units (millimetres turned into device units item by item).
void paintPage(QPainter &painter, const ReportPage &page, double dotsPerInch);

} // namespace orv::report
