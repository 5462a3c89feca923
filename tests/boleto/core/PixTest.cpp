/*
 * Checks the text of a PIX QR code from the checksum up: the CRC-16 against known values, then the
 * payload field by field, then the longest location that fits.
 */
#include "boleto/core/BoletoError.h"
#include "boleto/core/Pix.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Pix, Crc16OfTheStandardCheckText)
{
    EXPECT_EQ(CalcularCRC16(u"123456789"_qs), 0x29B1);
    EXPECT_EQ(CalcularCRC16Hex(u"123456789"_qs), u"29B1"_qs);
    EXPECT_EQ(CalcularCRC16(QString()), 0xFFFF);
    EXPECT_EQ(CalcularCRC16Hex(u"BFE"_qs), u"005A"_qs);   // leading zeros kept
    EXPECT_EQ(CalcularCRC16Hex(u"Ç"_qs), u"485B"_qs);     // over the Windows-1252 byte
}

TEST(Pix, PayloadFieldByField)
{
    const QString location = u"pix.example.com/qr/v2/abc"_qs;   // 25 characters
    // Each field is an id, a two-digit length and its value; 2647 counts both inner fields, 4 + 14
    // and 4 + 25 characters.
    const QString expectedBody = u"000201"_qs + u"010212"_qs
                                 + u"2647"_qs + u"0014br.gov.bcb.pix"_qs + u"2525"_qs + location
                                 + u"52040000"_qs + u"5303986"_qs + u"5407"_qs + u"1234.50"_qs
                                 + u"5802BR"_qs + u"5903PIX"_qs + u"6006Cidade"_qs
                                 + u"6207"_qs + u"0503***"_qs + u"6304"_qs;
    const QString payload = GerarPayloadPix(location, 12345000);
    EXPECT_EQ(payload.left(payload.size() - 4), expectedBody);
    EXPECT_EQ(payload.right(4), CalcularCRC16Hex(expectedBody));
}

TEST(Pix, LocationLimit)
{
    // With 77 characters the field comes to 18 + 4 + 77 = 99, the most two digits can state; 78
    // would need 100.
    const QString payload = GerarPayloadPix(QString(77, u'a'), 0);
    EXPECT_TRUE(payload.startsWith(u"00020101021226990014br.gov.bcb.pix2577"_qs));
    EXPECT_TRUE(payload.contains(u"54040.00"_qs));
    EXPECT_THROW(GerarPayloadPix(QString(78, u'a'), 0), orv::BoletoError);
}

} // namespace
