#pragma once

#include "CmLib/ui/report/ReportFont.h"

#include <QtCore/QLineF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <variant>
#include <vector>

namespace orv::report {

// What a prepared page holds, in millimetres from the page's top left corner, in painting
// order (later items over earlier ones).

struct ReportText
{
    QRectF box;
    QString text;
    ReportFont font;
    int flags = 0;   // Qt::Alignment, plus Qt::TextWordWrap for labels of several lines
};

struct ReportLine
{
    QLineF line;
    double width = 0.2;
    QColor color = Qt::black;
};

struct ReportFrame
{
    QRectF box;
    double width = 0.2;
};

// A white (or coloured) area that hides what was painted under it.
struct ReportFill
{
    QRectF box;
    QColor color = Qt::white;
};

enum class PictureFit {
    Stretch,        // fills the box (the QR code: one pixel per module, stretched square)
    CentreShrink,   // natural size at 96 dpi, centred, shrunk to the box when larger
};

struct ReportPicture
{
    QRectF box;
    QImage image;
    PictureFit fit = PictureFit::Stretch;
};

using ReportItem = std::variant<ReportText, ReportLine, ReportFrame, ReportFill, ReportPicture>;

struct ReportPage
{
    std::vector<ReportItem> items;
};

} // namespace orv::report
