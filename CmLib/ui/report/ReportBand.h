#pragma once

#include <functional>

namespace orv::report {

class BandCanvas;

// A band of a banded report: its height in millimetres, whether it prints for the current
// record, and what it lays out. A band of height 0 prints nothing.
struct ReportBand
{
    double height = 0;
    std::function<bool()> printIf;                  // none: always
    std::function<void(BandCanvas &)> layout;

    bool prints() const { return height > 0 && (!printIf || printIf()); }
};

} // namespace orv::report
