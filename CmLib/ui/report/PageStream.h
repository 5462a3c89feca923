#pragma once

#include <QtCore/QString>

#include <functional>

namespace orv::report {

struct ReportPage;

// The pages of a graphic report handed out one at a time, in order, to an output that paints
// each page and keeps none: a print run to a file or a printer then costs the same per page
// whatever its length, and its memory stays that of the page in hand. A stream may be walked
// more than once.
class PageStream
{
public:
    virtual ~PageStream() = default;

    virtual QString title() const = 0;
    virtual int pageCount() const = 0;
    // Hands each page to receive, in order; stops as soon as receive returns false and
    // returns false then.
    virtual bool forEachPage(const std::function<bool(const ReportPage &)> &receive) const = 0;
};

} // namespace orv::report
