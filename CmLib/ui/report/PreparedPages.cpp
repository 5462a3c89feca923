/*
 * Walks the stored pages from the first on each call, without copying or changing them.
 */
#include "PreparedPages.h"

namespace orv::report {

bool PreparedPages::forEachPage(const std::function<bool(const ReportPage &)> &receive) const
{
    for (const ReportPage &page : m_report.pages)
        if (!receive(page))
            return false;
    return true;
}

} // namespace orv::report
