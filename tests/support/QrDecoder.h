#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QImage;

namespace orv::test {

// A QR code read back from a picture.
struct DecodedQrCode
{
    bool found = false;
    QString text;
    QString ecLevel;   // "L", "M", "Q" or "H"
    QRect bounds;      // where the symbol lies in the picture, in pixels
};

// Reads the first QR code zxing-cpp finds in the picture.
DecodedQrCode decodeQrCode(const QImage &picture);

} // namespace orv::test
