/*
 * Draws the coloured arrow bitmaps in code and keeps them in Qt's pixmap cache. A caller looks up
 * a row with speedButtonIcon and passes it to speedButtonBitmap, which draws only when the cache
 * has no entry for that row.
 */
#include "CmLib/ui/controls/SpeedButtonGlyphs.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>

#include <iterator>

namespace orv::ui {

namespace {

// The resource name serves here only as the cache key, so it must differ from row to row.
constexpr SpeedButtonIcon Icons[] = {
    {bcRed, "SPEEDBTNRED", clRed},
    {bcYellow, "SPEEDBTNYELLOW", clYellow},
    {bcBlue, "SPEEDBTNBLUE", clBlue},
    {bcBlack, "SPEEDBTNBLACK", clBlack},
    {bcGreen, "SPEEDBTNGREEN", clLime},
};

constexpr int BitmapWidth = 31;
constexpr int BitmapHeight = 21;
// 31 / 2 gives 15, so the second glyph starts at x = 15 and one column is left over.
constexpr int GlyphWidth = BitmapWidth / 2;

// One glyph: a small arrow pointing down into the list, outlined in the colour's dark shade.
void drawGlyph(QPainter &painter, int left, const QColor &fill, const QColor &outline)
{
    const QPolygon arrow({QPoint(left + 3, 8), QPoint(left + 11, 8), QPoint(left + 7, 13)});
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPolygon(arrow);
    painter.drawLine(left + 3, 15, left + 11, 15);
}

QPixmap drawBitmap(const SpeedButtonIcon &icon)
{
    QImage image(BitmapWidth, BitmapHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QColor fill = toQColor(icon.fontColor);
    drawGlyph(painter, 0, fill, icon.icon == bcBlack ? fill : fill.darker(170));
    // The disabled image: the same arrow, embossed in the button shadows.
    drawGlyph(painter, GlyphWidth + 1, toQColor(clBtnHighlight), toQColor(clBtnHighlight));
    // Drawn after the highlight and one pixel to its left, at 15 against 16, so the light copy
    // shows only along the right side.
    drawGlyph(painter, GlyphWidth, toQColor(clBtnShadow), toQColor(clBtnShadow));
    // Painting must end before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

const SpeedButtonIcon *speedButtonIcon(TOrvIconColor icon)
{
    for (const SpeedButtonIcon &row : Icons)
        if (row.icon == icon)
            return &row;
    return nullptr;
}

QPixmap speedButtonBitmap(const SpeedButtonIcon &icon)
{
    const QString key = QString::fromLatin1(icon.resource);
    QPixmap bitmap;
    // The cache may drop entries when it is full, so a miss can come at any time and the bitmap is
    // simply drawn again.
    if (!QPixmapCache::find(key, &bitmap)) {
        bitmap = drawBitmap(icon);
        QPixmapCache::insert(key, bitmap);
    }
    return bitmap;
}

} // namespace orv::ui
