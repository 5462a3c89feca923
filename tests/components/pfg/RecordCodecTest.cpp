// Records against bytes written by hand from the layout: fields one after another,
// big-endian numbers, NUL-terminated or fixed strings, alignment gaps as zero bytes.

#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaRecordCodec.h"
#include "components/pfg/VodaRemoteTable.h"

#include "platform/rtl/ConvertError.h"

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// One column of a test table. Size 0 makes a string NUL-terminated and leaves other types at their
// own width.
struct Field {
    const char *name;
    TpfgVodaFieldType type;
    int size = 0;
};

// One case of the round-trip test: a table's fields and settings, the texts to encode and the
// bytes they must give. An empty decoded means that decoding returns values unchanged.
struct Layout {
    const char *what;
    std::vector<Field> fields;
    TpfgVodaRemoteTableOptions options = 0;
    uint32_t alignment = 0;
    QStringList values;        // what is encoded
    QByteArray bytes;          // the record, by hand
    QStringList decoded = {};  // what comes back, when it differs from values
};

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Sets up fields and alignment only; the options are not part of the table here and go to the
// codec instead.
void define(TpfgVodaRemoteTable &table, const Layout &layout)
{
    for (const Field &f : layout.fields)
        table.FieldDefs()->Add(QString::fromLatin1(f.name), f.type, f.size);
    table.FieldDefs()->SetAlignment(layout.alignment);
}

// The codec takes the field layout from the table and returns one text for each field.
QStringList decode(TpfgVodaRemoteTable &table, TpfgVodaRemoteTableOptions options, const QByteArray &bytes)
{
    return orv::VodaRecordCodec(table, options)
        .decode(reinterpret_cast<const uint8_t *>(bytes.constData()), int32_t(bytes.size()));
}

const TpfgVodaRemoteTableOptions kNumAlign = optionBit(opNumAlign);
const TpfgVodaRemoteTableOptions kStringsAlign = optionBit(opStringsAlign);

} // namespace

TEST(RecordCodec, LayoutsRoundTripThroughTheirBytes)
{
    // Some values by hand: 4660 is 0x1234 and starts at offset 2, after one gap byte. 15/03/2009
    // packs years since 1904, month and day into 16 bits: 105 * 512 + 3 * 32 + 15 = 53871 =
    // 0xd26f. A date-time is seven words: second, minute, hour, day, month, year, weekday from
    // Sunday as 0. In the last case the strings take 5 bytes, and the gap to 8 comes only before
    // the word.
    const Layout layouts[] = {
        {"NUL-terminated strings", {{"A", ptString}, {"B", ptString}, {"C", ptString}},
         0, 0, {"1", "ANA", ""}, hex("3100414e410000")},
        {"fixed string, text longer than the field", {{"S", ptString, 4}},
         0, 0, {"ABCDEF"}, hex("41424344"), {"ABCD"}},
        {"fixed string, text shorter than the field", {{"S", ptString, 4}},
         0, 0, {"AB"}, hex("41420000")},
        {"byte then word under opNumAlign", {{"B", ptByte}, {"W", ptWord}},
         kNumAlign, 0, {"7", "4660"}, hex("07001234")},
        {"byte then long with Alignment 4", {{"B", ptByte}, {"L", ptLong}},
         0, 4, {"1", "-2"}, hex("01000000fffffffe")},
        {"every number type",
         {{"W", ptWord}, {"L", ptLong}, {"I", ptInt64}, {"S", ptSingle}, {"D", ptDouble}, {"B", ptByte}},
         0, 0, {"65535", "-1", "72623859790382856", "1,5", "-2,5", "200"},
         hex("ffff" "ffffffff" "0102030405060708" "3fc00000" "c004000000000000" "c8")},
        {"date, time and date-time", {{"D", ptDate}, {"T", ptTime}, {"DT", ptDateTime}},
         0, 0, {"15/03/2009", "14:05:00", "15/03/2009 14:05:30"},
         hex("d26f" "0e05" "001e0005000e000f000307d90000")},
        {"missing date, time and date-time", {{"D", ptDate}, {"T", ptTime}, {"DT", ptDateTime}},
         0, 0, {"", "", ""}, hex("0000" "ffff" "0000000000000000000000000000")},
        {"date-time at midnight shows no time", {{"DT", ptDateTime}},
         0, 0, {"21/03/2009"}, hex("00000000000000150003" "07d9" "0006")},
        {"custom field", {{"C", ptCustom, 3}}, 0, 0, {"AB"}, hex("414200"), {QStringLiteral("AB") + QChar(0)}},
        {"Windows-1252 text", {{"N", ptString}}, 0, 0, {QStringLiteral("João")}, hex("4a6fe36f00")},
        {"fixed string then byte with Alignment 4", {{"S", ptString, 2}, {"B", ptByte}},
         0, 4, {"AB", "9"}, hex("41420000" "09000000")},
        {"strings aligned only before another type", {{"A", ptString}, {"B", ptString}, {"W", ptWord}},
         kStringsAlign, 4, {"x", "yz", "1"}, hex("7800797a00000000" "00010000")},
    };
    for (const Layout &layout : layouts) {
        SCOPED_TRACE(layout.what);
        // A new table for each case, since define adds fields to those already there.
        TpfgVodaRemoteTable table;
        define(table, layout);
        const orv::VodaRecordCodec codec(table, layout.options);
        // Each direction is checked against the handwritten bytes, so the same mistake in encode
        // and decode cannot cancel out.
        EXPECT_EQ(codec.encode(layout.values).toHex(' '), layout.bytes.toHex(' '));
        EXPECT_EQ(decode(table, layout.options, layout.bytes),
                  layout.decoded.isEmpty() ? layout.values : layout.decoded);
    }
}

TEST(RecordCodec, EmptyRecordSetsTheEmptyFlag)
{
    TpfgVodaRemoteTable table;
    table.FieldDefs()->Add(QStringLiteral("A"), ptString);
    table.FieldDefs()->Add(QStringLiteral("B"), ptWord);
    table.RemoteToLocalRecord(nullptr, 0);
    EXPECT_TRUE(table.GetRecordEmpty());
    // The length is given so that the NUL counts as data. The record ends after field A, which is
    // why strict fields are turned off before it is read.
    const QByteArray one("x\0", 2);
    table.FieldDefs()->SetStrictFields(false);
    table.RemoteToLocalRecord(reinterpret_cast<const uint8_t *>(one.constData()), 2);
    EXPECT_FALSE(table.GetRecordEmpty());
}

TEST(RecordCodec, ShortRecordsAndStrictFields)
{
    TpfgVodaRemoteTable table;
    table.FieldDefs()->Add(QStringLiteral("A"), ptString);
    table.FieldDefs()->Add(QStringLiteral("B"), ptString);
    // Two bytes fill field A, so B would start exactly at the end of the record. Strict fields
    // make that an error; otherwise B is read as empty.
    const QByteArray onlyFirst("A\0", 2);
    EXPECT_THROW(decode(table, 0, onlyFirst), EVodaDBError);
    table.FieldDefs()->SetStrictFields(false);
    EXPECT_EQ(decode(table, 0, onlyFirst), (QStringList{"A", ""}));

    // A fixed field that starts inside the record but runs past its end fails either way.
    TpfgVodaRemoteTable fixed;
    fixed.FieldDefs()->Add(QStringLiteral("L"), ptLong);
    fixed.FieldDefs()->SetStrictFields(false);
    // The long needs four bytes and the record has two.
    EXPECT_THROW(decode(fixed, 0, hex("0001")), EVodaDBError);

    // A NUL-terminated string without its NUL ends with the record.
    TpfgVodaRemoteTable open;
    open.FieldDefs()->Add(QStringLiteral("S"), ptString);
    EXPECT_EQ(decode(open, 0, QByteArray("ABC")), QStringList{"ABC"});
}

TEST(RecordCodec, BadNumbersFailTheEncoding)
{
    TpfgVodaRemoteTable table;
    table.FieldDefs()->Add(QStringLiteral("L"), ptLong);
    const orv::VodaRecordCodec codec(table, 0);
    EXPECT_THROW(codec.encode({"12a"}), orv::ConvertError);
    // Empty text is no error, unlike "12a": it is encoded as 0.
    EXPECT_EQ(codec.encode({""}), hex("00000000"));
}

TEST(RecordCodec, FieldEventsTakeOverOrHandBack)
{
    TpfgVodaRemoteTable table;
    table.FieldDefs()->Add(QStringLiteral("A"), ptWord);
    table.FieldDefs()->Add(QStringLiteral("B"), ptWord);
    // Field 0 is written as three bytes "xyz"; field 1 goes back to the standard coding.
    table.OnWriteField = [](TpfgVodaTable *, int32_t index, int32_t, QByteArray &data) {
        // Returning false hands the field back to the standard coding.
        if (index != 0)
            return false;
        data = "xyz";
        return true;
    };
    table.OnReadField = [](TpfgVodaTable *, const uint8_t *p, int32_t, int32_t index, uint32_t &pos, QString &text) {
        if (index != 0)
            return false;
        text = QString::fromLatin1(reinterpret_cast<const char *>(p) + pos, 3).toUpper();
        // The handler must move pos past the bytes it used; field 1 is read from there, at offset
        // 3.
        pos += 3;
        return true;
    };
    const orv::VodaRecordCodec codec(table, 0);
    EXPECT_EQ(codec.encode({"ignored", "258"}), QByteArray("xyz\x01\x02", 5));
    // The upper case shows that the text came from the handler. Field 1 is the plain word 0x0102 =
    // 258.
    EXPECT_EQ(decode(table, 0, QByteArray("xyz\x01\x02", 5)), (QStringList{"XYZ", "258"}));
}
