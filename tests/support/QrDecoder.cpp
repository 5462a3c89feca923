/*
 * Converts the picture to 8-bit grey, has ZXing search it for QR codes alone, and copies the
 * result into Qt types; when nothing valid is read, the result keeps its defaults.
 */
#include "tests/support/QrDecoder.h"

#include <QtGui/QImage>
#include <QtGui/QPolygon>

#include <ZXing/ReadBarcode.h>

namespace orv::test {

DecodedQrCode decodeQrCode(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    // The view only points into grey, which must outlive it. Rows are padded to four bytes, so a
    // width of 10 has a stride of 12.
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    DecodedQrCode decoded;
    if (!result.isValid())
        return decoded;
    decoded.found = true;
    decoded.text = QString::fromStdString(result.text());
    decoded.ecLevel = QString::fromStdString(result.ecLevel());
    QPolygon corners;
    for (const ZXing::PointI &corner : result.position())
        corners << QPoint(corner.x, corner.y);
    // A tilted symbol gets the upright rectangle around its corners.
    decoded.bounds = corners.boundingRect();
    return decoded;
}

} // namespace orv::test
