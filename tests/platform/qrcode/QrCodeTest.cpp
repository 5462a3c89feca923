#include "platform/qrcode/QrCode.h"
#include "tests/support/QrDecoder.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <QtGui/QPainter>

namespace {

// The symbol on white with a quiet zone, enlarged, as a page would show it.
QImage onPaper(const QImage &symbol, int scale)
{
    const int quiet = 4 * scale;
    QImage paper(symbol.width() * scale + 2 * quiet, symbol.height() * scale + 2 * quiet, QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QRect(quiet, quiet, symbol.width() * scale, symbol.height() * scale), symbol);
    return paper;
}

bool dark(const QImage &symbol, int x, int y)
{
    return qGray(symbol.pixel(x, y)) < 128;
}

TEST(QrCode, ProtocolCodeReadsBackAtLevelLWithoutQuietZone)
{
    const QImage symbol = orv::encodeQrCodeLatin1(QStringLiteral("000123-60"));
    ASSERT_EQ(symbol.size(), QSize(21, 21));
    // The finder patterns start at the very edge: no quiet zone inside the picture.
    for (const QPoint corner : {QPoint(0, 0), QPoint(20, 0), QPoint(0, 20), QPoint(6, 6), QPoint(14, 6)})
        EXPECT_TRUE(dark(symbol, corner.x(), corner.y())) << corner.x() << "," << corner.y();
    EXPECT_FALSE(dark(symbol, 7, 7));   // the separator of the top-left finder

    const orv::test::DecodedQrCode decoded = orv::test::decodeQrCode(onPaper(symbol, 8));
    ASSERT_TRUE(decoded.found);
    EXPECT_EQ(decoded.text, QStringLiteral("000123-60"));
    EXPECT_EQ(decoded.ecLevel, QStringLiteral("L"));
}

// zxing cannot tell the mode; the symbol's size can. Version 1 at level L holds 17 bytes in
// byte mode (41 digits in numeric mode, 25 characters in alphanumeric mode; 14 bytes at
// level M), so digits past 17 move to version 2 only in byte mode at level L.
TEST(QrCode, DigitsAreEncodedAsBytesAtLevelL)
{
    const struct {
        int digits;
        int modules;
    } cases[] = {{9, 21}, {15, 21}, {17, 21}, {18, 25}, {32, 25}, {33, 29}};
    for (const auto &c : cases) {
        const QByteArray digits = QByteArray("1234567890").repeated(4).left(c.digits);
        EXPECT_EQ(orv::encodeQrCode(digits).width(), c.modules) << c.digits << " digits";
    }
}

TEST(QrCode, TooLongForAnySymbolIsAnError)
{
    EXPECT_THROW(orv::encodeQrCode(QByteArray(3000, 'x')), orv::Exception);
}

} // namespace
