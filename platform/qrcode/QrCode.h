#pragma once

#include <QtCore/QByteArray>
#include <QtGui/QImage>

namespace orv {

// A QR symbol of the bytes in 8-bit byte mode at error-correction level L, the smallest
// version that holds them, as an image of one pixel per module (black dark, white light) and
// no quiet zone. Bytes too many for any version raise orv::Exception.
QImage encodeQrCode(const QByteArray &bytes);

// The same for a text, written as ISO-8859-1 bytes (characters outside it become "?").
QImage encodeQrCodeLatin1(const QString &text);

} // namespace orv
