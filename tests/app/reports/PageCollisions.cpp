/*
 * Finds texts that outgrow their boxes and items that lie on one another on a prepared report
 * page. PageCollisions() turns each item it considers into an Ink, a rectangle in millimetres with
 * a description, and then compares the rectangles pair by pair. Texts are measured with font
 * metrics at print resolution, and textInk() reports a text that does not fit while it works out
 * the rectangle. Both steps add to the same list of faults.
 */
#include "PageCollisions.h"

#include "ReportPage.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

namespace {

using namespace orv::report;

// Font metrics come in pixels and boxes in millimetres; at 25.4 mm to the inch one millimetre is
// about 47.24 pixels.
constexpr double dpi = 1200;
constexpr double pixelsPerMillimetre = dpi / 25.4;
// Rounding of the font engine: a hair's breadth is not a collision.
constexpr double tolerance = 0.02;
// A rule that runs up to a code reads as part of it: rules keep this far from one.
constexpr double codeClearance = 2.0;

// Nothing is drawn on this one-pixel image. It lends its resolution to QFontMetricsF, which would
// otherwise measure for the screen, and is built once and shared.
QImage &device()
{
    static QImage image = [] {
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.setDotsPerMeterX(int(dpi / 0.0254));
        picture.setDotsPerMeterY(int(dpi / 0.0254));
        return picture;
    }();
    return image;
}

// isText is also true for a code, so that a code is checked against rules and texts alike; false
// means a rule or a frame edge.
struct Ink
{
    QRectF rect;
    QString what;
    bool isText;
    bool isCode = false;
};

QString describe(const ReportText &text)
{
    return QStringLiteral("\"%1\" (%2 %3%4)").arg(text.text, text.font.family).arg(text.font.points).arg(text.font.bold ? u" bold" : u"");
}

QString mm(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3×%4 mm").arg(r.x(), 0, 'f', 2).arg(r.y(), 0, 'f', 2).arg(r.width(), 0, 'f', 2).arg(r.height(), 0, 'f', 2);
}

// Where a text's line box lies in its box, as the painter aligns it.
QRectF textInk(const ReportText &text, QStringList &faults)
{
    QFont font(text.font.family);
    font.setPointSizeF(text.font.points);
    font.setBold(text.font.bold);
    const QFontMetricsF metrics(font, &device());
    if (text.flags & Qt::TextWordWrap) {
        // The rectangle has the box's width but a practically endless height, so the text wraps as
        // in its box and shows the height it needs.
        const QRectF used = metrics.boundingRect(QRectF(0, 0, text.box.width() * pixelsPerMillimetre, 1e6), text.flags, text.text);
        const QSizeF size = used.size() / pixelsPerMillimetre;
        if (size.height() > text.box.height() + tolerance)
            faults << QStringLiteral("%1 needs %2 mm of height in its box of %3").arg(describe(text)).arg(size.height(), 0, 'f', 2).arg(mm(text.box));
        // Cut to the box, so a wrapped text that is too tall is reported for its height and not
        // again for what lies below it.
        return {text.box.topLeft(), QSizeF(std::min(size.width(), text.box.width()), std::min(size.height(), text.box.height()))};
    }
    // The height is that of the font's line, not of the glyphs, so "a" and "Á" take the same room.
    // This size is not cut: a line that is too long can also collide with its neighbour.
    const QSizeF size(metrics.horizontalAdvance(text.text) / pixelsPerMillimetre, metrics.height() / pixelsPerMillimetre);
    if (size.width() > text.box.width() + tolerance || size.height() > text.box.height() + tolerance)
        faults << QStringLiteral("%1 needs %2×%3 mm in its box of %4")
                      .arg(describe(text))
                      .arg(size.width(), 0, 'f', 2)
                      .arg(size.height(), 0, 'f', 2)
                      .arg(mm(text.box));
    // For a box from 10 to 30 and a text 12 wide, x is 10 by default, 18 when right-aligned and 14
    // when centred.
    double x = text.box.left();
    if (text.flags & Qt::AlignRight)
        x = text.box.right() - size.width();
    else if (text.flags & Qt::AlignHCenter)
        x = text.box.center().x() - size.width() / 2;
    double y = text.box.top();
    if (text.flags & Qt::AlignBottom)
        y = text.box.bottom() - size.height();
    else if (text.flags & Qt::AlignVCenter)
        y = text.box.center().y() - size.height() / 2;
    return {QPointF(x, y), size};
}

QRectF ruleInk(const QLineF &line, double width)
{
    // A straight rule has no area of its own, so half its width is added on each side: one 0.2
    // wide at y 50 covers 49.9 to 50.1. Normalizing first keeps a line drawn right to left or
    // upwards from giving a negative size.
    return QRectF(line.p1(), line.p2()).normalized().adjusted(-width / 2, -width / 2, width / 2, width / 2);
}

} // namespace

QStringList PageCollisions(const ReportPage &page, double above)
{
    QStringList faults;
    std::vector<Ink> inks;
    for (const ReportItem &item : page.items) {
        if (const auto *text = std::get_if<ReportText>(&item)) {
            if (text->box.top() < above)
                inks.push_back({textInk(*text, faults), describe(*text), true});
        } else if (const auto *line = std::get_if<ReportLine>(&item)) {
            if (std::min(line->line.y1(), line->line.y2()) < above)
                inks.push_back({ruleInk(line->line, line->width), QStringLiteral("a rule"), false});
        } else if (const auto *frame = std::get_if<ReportFrame>(&item)) {
            // A frame counts as its four edges, not as a filled box, or each text inside it would
            // be a collision.
            const QRectF &b = frame->box;
            for (const QLineF &edge : {QLineF(b.topLeft(), b.topRight()), QLineF(b.bottomLeft(), b.bottomRight()),
                                       QLineF(b.topLeft(), b.bottomLeft()), QLineF(b.topRight(), b.bottomRight())})
                inks.push_back({ruleInk(edge, frame->width), QStringLiteral("the frame"), false});
        } else if (const auto *picture = std::get_if<ReportPicture>(&item)) {
            // A background picture lies behind texts on purpose; a stretched one (a code) does not.
            if (picture->fit == PictureFit::Stretch && picture->box.top() < above)
                inks.push_back({picture->box, QStringLiteral("a code"), true, true});
        }
    }
    for (std::size_t i = 0; i < inks.size(); ++i)
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            if (!inks[i].isText && !inks[j].isText)
                continue;   // rules meet rules at corners
            // The clearance applies between a code and a rule; a text may come right up to a code.
            // With a code ending at 50 and a rule covering 51.9 to 52.1, the grown code reaches 52
            // and overlaps by 0.1, which is a fault.
            QRectF first = inks[i].rect;
            if (inks[i].isCode && !inks[j].isText)
                first.adjust(-codeClearance, -codeClearance, codeClearance, codeClearance);
            QRectF second = inks[j].rect;
            if (inks[j].isCode && !inks[i].isText)
                second.adjust(-codeClearance, -codeClearance, codeClearance, codeClearance);
            const QRectF common = first.intersected(second);
            // Both sides of the overlap must exceed the tolerance, so boxes that merely touch
            // pass. The message gives the rectangles without the added clearance.
            if (common.width() > tolerance && common.height() > tolerance)
                faults << QStringLiteral("%1 at %2 lies on %3 at %4").arg(inks[i].what, mm(inks[i].rect), inks[j].what, mm(inks[j].rect));
        }
    return faults;
}
