/*
 * Turns bytes into a one-bit image through libqrencode; the Latin-1 entry converts its text and
 * takes the same path. The library's input and result are held by unique_ptrs that call its own
 * free functions, so a throw between steps leaks neither.
 */
#include "platform/qrcode/QrCode.h"

#include "platform/rtl/Exception.h"

#include <qrencode.h>

#include <memory>

namespace orv {

namespace {

struct InputDeleter
{
    void operator()(QRinput *input) const { QRinput_free(input); }
};
struct CodeDeleter
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QImage encodeQrCode(const QByteArray &bytes)
{
    // One 8-bit segment, whatever the bytes are: libqrencode's string encoders would pick
    // numeric or alphanumeric segments for a protocol code.
    std::unique_ptr<QRinput, InputDeleter> input(QRinput_new2(0, QR_ECLEVEL_L));
    if (!input
        || QRinput_append(input.get(), QR_MODE_8, int(bytes.size()),
                          reinterpret_cast<const unsigned char *>(bytes.constData()))
               != 0)
        throw Exception(QStringLiteral("Não foi possível codificar o QR Code."));
    // Version 0 in the input leaves the symbol's size to the library.
    std::unique_ptr<QRcode, CodeDeleter> code(QRcode_encodeInput(input.get()));
    if (!code)
        throw Exception(QStringLiteral("Texto longo demais para um QR Code: %1 bytes.").arg(bytes.size()));

    const int width = code->width;
    // The pixels start uninitialised and the loop writes each one, as an index into the two
    // colours. In a 21-module symbol, x 3 and y 2 read byte 2 * 21 + 3 = 45.
    QImage image(width, width, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, code->data[y * width + x] & 1);   // bit 0: dark module
    return image;
}

QImage encodeQrCodeLatin1(const QString &text)
{
    return encodeQrCode(text.toLatin1());
}

} // namespace orv
