#pragma once

#include <QtCore/QString>

namespace orv::report {

// A font of a layout: family, size in points and weight. Plain data, so pages can be laid
// out without a paint device; the painter makes the QFont.
struct ReportFont
{
    QString family;
    double points = 8.0;
    bool bold = false;

    bool operator==(const ReportFont &) const = default;
};

// The layouts' families. "Small Fonts" is a screen font of the layouts' home system; its
// printed size is kept with the metric-compatible sans serif.
inline ReportFont arial(double points, bool bold = false)
{
    return {QStringLiteral("Liberation Sans"), points, bold};
}
inline ReportFont smallFonts(double points, bool bold = false)
{
    return {QStringLiteral("Liberation Sans"), points, bold};
}

} // namespace orv::report
