/*
 * Checks the conversions between ordinary values and the handheld's packed forms: byte order,
 * four-character IDs, dates, times and 14-byte date-time records. Most are tested in both
 * directions, along with the inputs they refuse and the parts they drop. The strict text parsers,
 * the stream that notes its own changes and the removal of a folder tree are tested here too.
 */
#include "components/pfg/ModifiedMemoryStream.h"
#include "components/pfg/VodaMisc.h"
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/ConvertError.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

TEST(VodaMisc, ReverseValReversesTheLowBytes)
{
    EXPECT_EQ(ReverseVal(2, 0x1234), 0x3412u);
    // Only the low three bytes CC DD EE are taken and come out as EE DD CC; the higher ones are
    // dropped. The size must be 1 to 8, the width of the value.
    EXPECT_EQ(ReverseVal(3, 0xAABBCCDDEEull), 0xEEDDCCull);
    EXPECT_EQ(ReverseVal(8, 0x0102030405060708ull), 0x0807060504030201ull);
    EXPECT_EQ(ReverseVal(1, 0x1FF), 0xFFu);
    EXPECT_THROW(ReverseVal(0, 1), EAssertionFailed);
    EXPECT_THROW(ReverseVal(9, 1), EAssertionFailed);
}

TEST(VodaMisc, CreatorIds)
{
    EXPECT_EQ(StrToCreatorID(QStringLiteral("DATA")), 0x44415441u);
    EXPECT_EQ(StrToCreatorID(QStringLiteral("vk37")), 0x766B3337u);
    // An ID has exactly four characters from the printable ASCII range: space and ~ pass, while ç
    // and the control character 0x1F do not.
    EXPECT_TRUE(IsValidCreatorID(QStringLiteral("a b~")));
    for (const QString &bad : {QStringLiteral("abc"), QStringLiteral("abcde"), QString(), QStringLiteral("ab\u00E7d"), QStringLiteral("ab\u001Fd")}) {
        EXPECT_FALSE(IsValidCreatorID(bad)) << bad.toStdString();
        EXPECT_THROW(StrToCreatorID(bad), ECreatorIDError);
    }
    try {
        StrToCreatorID(QStringLiteral("abc"));
    } catch (const ECreatorIDError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The Creator ID \"abc\" is invalid"));
    }
}

TEST(VodaMisc, PackedDates)
{
    const TDateTime date = orv::encodeDate(2009, 3, 15);
    // The layout is year - 1904 in the top 7 bits, the month in 4 and the day in 5: (105 << 9) +
    // (3 << 5) + 15 = 53871 = 0xD26F.
    EXPECT_EQ(DateToPacked(date), 0xD26F);
    EXPECT_EQ(DateToPacked(date + 0.75), 0xD26F);   // the time is dropped
    EXPECT_EQ(PackedToDate(0xD26F), date);
    EXPECT_EQ(DateToPacked(0.0), 0);
    EXPECT_EQ(PackedToDate((127 << 9) | (12 << 5) | 31), orv::encodeDate(2031, 12, 31));
    // Date 0 packs to 0, but there is no way back: 0 would mean month 0 and day 0.
    EXPECT_THROW(PackedToDate(0), orv::ConvertError);
    // Years outside 1904 to 2031 keep only the low 7 bits of year - 1904.
    EXPECT_EQ(DateToPacked(orv::encodeDate(2032, 1, 1)), (0 << 9) | (1 << 5) | 1);
    // 1903 - 1904 is -1, whose low 7 bits are 127, so the result equals that for the year 2031.
    EXPECT_EQ(DateToPacked(orv::encodeDate(1903, 12, 31)), (127 << 9) | (12 << 5) | 31);
    EXPECT_THROW(PackedToDate((105 << 9) | (2 << 5) | 30), orv::ConvertError);   // 30 February
}

TEST(VodaMisc, PackedTimes)
{
    EXPECT_EQ(StrToPackedTime(QString()), kNullPackedTime);
    const uint16_t t = StrToPackedTime(QStringLiteral("14:05"));
    // Looks at the bytes in memory because the hour must come first and the minute second,
    // whatever the machine's byte order.
    const auto *bytes = reinterpret_cast<const uint8_t *>(&t);
    EXPECT_EQ(bytes[0], 14);
    EXPECT_EQ(bytes[1], 5);
    EXPECT_EQ(PackedToTime(t), orv::encodeTime(14, 5, 0));
    EXPECT_EQ(PackedTimeToStr(t), QStringLiteral("14:05:00"));
    // A null time becomes an empty text, but turning it into a time value raises an error, so
    // callers must test for it first.
    EXPECT_EQ(PackedTimeToStr(kNullPackedTime), QString());
    EXPECT_THROW(PackedToTime(kNullPackedTime), ETimeError);
    EXPECT_THROW(PackedToTime(orv::packedTime(0xFF, 5)), orv::ConvertError);   // one byte 0xFF is no null time
    EXPECT_THROW(PackedTimeToStr(orv::packedTime(10, 0xFF)), orv::ConvertError);
    // Seconds have no place in the packed form and are cut off, not rounded.
    EXPECT_EQ(TimeToPacked(orv::encodeTime(23, 59, 59)), orv::packedTime(23, 59));
}

TEST(VodaMisc, TextsThatAreNoDateOrTimeAreRefused)
{
    const TDateTime day = orv::encodeDate(2009, 3, 12);
    EXPECT_EQ(orv::textToDate(QStringLiteral("12/03/2009")), day);
    // Surrounding spaces and a one-digit month are accepted; beyond that the whole text has to
    // fit, as the refused cases show.
    EXPECT_EQ(orv::textToDate(QStringLiteral(" 12/3/2009 ")), day);
    EXPECT_EQ(orv::textToTime(QStringLiteral("14:05:30")), orv::encodeTime(14, 5, 30));
    EXPECT_EQ(orv::textToDateTime(QStringLiteral("12/03/2009 14:05:30")), day + orv::encodeTime(14, 5, 30));
    const struct { const char *text; TDateTime (*convert)(const QString &); const char *message; } refused[] = {
        {"12a/03/2009", orv::textToDate, "'12a/03/2009' is not a valid date"},
        {"12-03-2009", orv::textToDate, "'12-03-2009' is not a valid date"},
        {"12/03/2009x", orv::textToDate, "'12/03/2009x' is not a valid date"},
        {"31/02/2009", orv::textToDate, "'31/02/2009' is not a valid date"},
        {"14h05", orv::textToTime, "'14h05' is not a valid time"},
        {"14:05:30 PM2", orv::textToTime, "'14:05:30 PM2' is not a valid time"},
        {"12/03/2009 14:o5", orv::textToDateTime, "'12/03/2009 14:o5' is not a valid date and time"},
    };
    for (const auto &r : refused) {
        try {
            r.convert(QString::fromLatin1(r.text));
            // ADD_FAILURE records the miss and carries on, so the remaining texts are still tried.
            ADD_FAILURE() << r.text;
        } catch (const orv::ConvertError &e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(r.message));
        }
    }
}

TEST(VodaMisc, DateTimeRecords)
{
    TpfgDateTimeRec rec;
    DateTimeToDateTimeRec(orv::encodeDate(2009, 3, 15) + orv::encodeTime(14, 5, 30), rec);
    // Seven 16-bit numbers, high byte first: second 30, minute 5, hour 14, day 15, month 3, year
    // 0x07D9 = 2009 and the weekday, counted from Sunday as 0.
    const TpfgDateTimeRec expected = {0x00, 0x1E, 0x00, 0x05, 0x00, 0x0E, 0x00, 0x0F,
                                      0x00, 0x03, 0x07, 0xD9, 0x00, 0x00};   // a Sunday
    EXPECT_EQ(rec, expected);
    EXPECT_EQ(DateTimeRecToDateTime(rec), orv::encodeDate(2009, 3, 15) + orv::encodeTime(14, 5, 30));

    DateTimeToDateTimeRec(orv::encodeDate(2009, 3, 21), rec);
    EXPECT_EQ(rec[13], 6);   // Saturday

    DateTimeToDateTimeRec(0.0, rec);
    EXPECT_EQ(rec, TpfgDateTimeRec{});
    EXPECT_EQ(DateTimeRecToDateTime(TpfgDateTimeRec{}), 0.0);
    // Holds 03:02:01 with a zero date. Without a date the time is ignored and the result is 0.0.
    const TpfgDateTimeRec timeOnly = {0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(DateTimeRecToDateTime(timeOnly), 0.0);
}

TEST(VodaMisc, ModifiedStreamTracksChanges)
{
    TpfgModifiedMemoryStream stream;
    EXPECT_FALSE(stream.Modified);
    stream.Write("abc", 3);
    EXPECT_TRUE(stream.Modified);
    // The flag is never cleared by the stream in this test, so it is reset by hand before each
    // operation to show which ones set it. Seeking and reading do not; resizing, a new capacity
    // and loading do.
    stream.Modified = false;
    char buffer[3];
    stream.Seek(0);
    EXPECT_EQ(stream.Read(buffer, 3), 3);
    EXPECT_FALSE(stream.Modified);
    stream.SetSize(1);
    EXPECT_TRUE(stream.Modified);
    stream.Modified = false;
    stream.SetCapacity(64);
    EXPECT_TRUE(stream.Modified);
    stream.Modified = false;
    TpfgModifiedMemoryStream other;
    other.Write("xy", 2);
    stream.LoadFromStream(other);
    EXPECT_TRUE(stream.Modified);
    EXPECT_EQ(stream.Bytes(), QByteArray("xy"));
}

TEST(VodaMisc, DeleteFolderTreeRemovesEverythingBelow)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/conduit");
    QDir().mkpath(root + QStringLiteral("/a/b"));
    QFile file(root + QStringLiteral("/a/b/x.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(DeleteFolderTree(root), 0);
    EXPECT_FALSE(QDir(root).exists());
    // The folder is already gone, so a second call reports failure with a nonzero result.
    EXPECT_NE(DeleteFolderTree(root), 0);
}
