/*
 * Converts between the bytes of a handheld record and a list of texts, one per field definition.
 * Decoding walks the record from byte 0 with a running position that the field reader and the
 * alignment rule move on. Encoding goes over the fields twice, first to measure the record and
 * then to fill a zeroed buffer of that length, so both passes and the decoder have to agree on
 * widths and padding. Field definitions are looked up in the table during each call, and the
 * table's events can take a field over from the built-in conversion.
 */
#include "components/pfg/VodaRecordCodec.h"
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaMisc.h"
#include "components/pfg/VodaTable.h"
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/ConvertError.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace orv {
namespace {

// Bytes a field of each type takes; 0 where the field's Size decides.
constexpr int kWidth[] = {1, 2, 2, 2, 14, 4, 0, 8, 4, 8, 0};

// Raised by decode when a field would run past the end of the record or, under StrictFields, when
// it would start there.
[[noreturn]] void beyondRecord()
{
    throw EVodaDBError(QStringLiteral("A mapped field went beyond the end of the physical record structure"));
}

// Raised by encode when the writing pass needs more bytes than the measuring pass counted, for
// example when an OnWriteField handler returns a longer answer the second time.
[[noreturn]] void beyondLimits()
{
    throw Exception(QStringLiteral("LocalToRemoteRecord: Record went beyond it's limits"));
}

// qFromBigEndian accepts an address of any alignment, which matters because fields can start at
// odd offsets.
template <typename T>
T big(const uint8_t *p) { return qFromBigEndian<T>(p); }

// Every number field reads an empty text as 0, so that a record with unfilled fields encodes.
qint64 integerOf(const QString &text)
{
    if (text.isEmpty())
        return 0;
    if (const auto value = tryStrToInt64(text))
        return *value;
    throw ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

double floatOf(const QString &text)
{
    return text.isEmpty() ? 0.0 : strToFloat(text);
}

} // namespace

// The table is held by reference and must outlive the codec.
VodaRecordCodec::VodaRecordCodec(TpfgVodaTable &table, TpfgVodaRemoteTableOptions options)
    : m_table(table), m_options(options)
{
}

// A result of 0 marks a NUL-terminated string, or a custom field without a size; a negative Size
// counts as 0 too.
int VodaRecordCodec::width(int index) const
{
    const TpfgVodaFieldDef *def = m_table.FieldDefs()->Items(index);
    const int w = kWidth[def->DataType()];
    return w > 0 ? w : std::max(0, int(def->Size()));
}

// Looks at the type's own width and not at Size, so a fixed string of 4 bytes gets no opNumAlign
// padding.
bool VodaRecordCodec::evenWidth(int index) const
{
    const int w = kWidth[m_table.FieldDefs()->Items(index)->DataType()];
    return w > 0 && w % 2 == 0;
}

// A NUL-terminated string is aligned only under opStringsAlign and where a field of another
// type follows; every other field, fixed-size strings included, always. Encoding and
// decoding share this rule so that a record reads back as it was written.
uint32_t VodaRecordCodec::alignAfter(int index, uint32_t pos) const
{
    const TpfgVodaFieldDefs &defs = *m_table.FieldDefs();
    const TpfgVodaFieldDef *def = defs.Items(index);
    if (def->DataType() == ptString && def->Size() <= 0) {
        // For the last field this is false, so under opStringsAlign a closing string is padded as
        // well.
        const bool nextIsString = index + 1 < defs.Count() && defs.Items(index + 1)->DataType() == ptString;
        if (!hasOption(m_options, opStringsAlign) || nextIsString)
            return pos;
    }
    // Rounds up to the next multiple: with alignment 4, position 6 gives 6 % 4 = 2 and moves to 8,
    // while 8 stays. An alignment of 0 turns padding off and must not reach the modulo.
    const uint32_t alignment = defs.Alignment();
    if (alignment != 0 && pos % alignment != 0)
        pos += alignment - pos % alignment;
    return pos;
}

QStringList VodaRecordCodec::decode(const uint8_t *data, int32_t size) const
{
    const int count = m_table.FieldDefs()->Count();
    QStringList values(count);
    if (size <= 0)
        return values;
    uint32_t pos = 0;
    for (int i = 0; i < count; ++i) {
        // A handler that returns true supplies the text itself; the loop then skips the padding
        // and the bounds checks for this field.
        if (m_table.OnReadField) {
            QString text;
            if (m_table.OnReadField(&m_table, data, size, i, pos, text)) {
                values[i] = text;
                continue;
            }
        }
        if (hasOption(m_options, opNumAlign) && pos % 2 == 1 && evenWidth(i))
            ++pos;
        const int32_t n = width(i);
        // A record that ends between two fields is accepted unless StrictFields is set, and the
        // remaining texts stay empty.
        if (pos >= uint32_t(size)) {
            if (!m_table.FieldDefs()->StrictFields())
                break;
            beyondRecord();
        }
        // A field cut off in the middle is an error in either mode: a 4-byte number at position 8
        // of a 10-byte record would need 12 bytes.
        if (n > 0 && pos + n > uint32_t(size))
            beyondRecord();
        values[i] = decodeField(i, data + pos, pos, int32_t(size - pos));
        pos = alignAfter(i, pos);
    }
    return values;
}

QString VodaRecordCodec::decodeField(int index, const uint8_t *p, uint32_t &pos, int32_t available) const
{
    const TpfgVodaFieldType type = m_table.FieldDefs()->Items(index)->DataType();
    const int32_t fixed = width(index);
    QString text;
    switch (type) {
    case ptString: {
        if (fixed > 0) {
            // The text stops at the first NUL or at the full size, but the position moves over the
            // whole field either way.
            const qsizetype len = qstrnlen(reinterpret_cast<const char *>(p), fixed);
            text = fromWindows1252(QByteArrayView(p, len));
            pos += fixed;
        } else {
            // Without its NUL the string ends with the record.
            const qsizetype len = qstrnlen(reinterpret_cast<const char *>(p), available);
            text = fromWindows1252(QByteArrayView(p, len));
            // The extra 1 steps over the NUL. When the record ended without one, the position
            // lands past its end and the next field is handled as missing.
            pos += uint32_t(len) + 1;
        }
        return text;
    }
    case ptByte: text = QString::number(p[0]); break;
    case ptWord: text = QString::number(big<quint16>(p)); break;
    case ptDate: {
        const quint16 packed = big<quint16>(p);
        text = packed == 0 ? QString() : dateToText(PackedToDate(packed));
        break;
    }
    case ptTime: text = PackedTimeToStr(packedTime(p[0], p[1])); break;
    case ptDateTime: {
        TpfgDateTimeRec rec;
        std::memcpy(rec.data(), p, rec.size());
        const TDateTime value = DateTimeRecToDateTime(rec);
        text = value == 0.0 ? QString() : dateTimeToText(value);
        break;
    }
    case ptLong: text = QString::number(big<qint32>(p)); break;
    case ptInt64: text = QString::number(big<qint64>(p)); break;
    case ptSingle: text = floatToStr(double(big<float>(p))); break;
    case ptDouble: text = floatToStr(big<double>(p)); break;
    case ptCustom: text = fromWindows1252(QByteArrayView(p, fixed)); break;
    }
    pos += fixed;
    return text;
}

// Counts Windows-1252 bytes, as encodeField writes them, plus one for the NUL of an unsized
// string.
int32_t VodaRecordCodec::encodedLength(int index, const QString &text) const
{
    const TpfgVodaFieldDef *def = m_table.FieldDefs()->Items(index);
    const int32_t n = width(index);
    if (n > 0)
        return n;
    if (def->DataType() == ptString)
        return int32_t(toWindows1252(text).size()) + 1;
    return int32_t(toWindows1252(text).size());   // a custom field of size 0
}

// OnWriteField is called in both passes, so a handler has to give the same answer for the same
// field each time. A list shorter than the field definitions encodes as if padded with empty
// texts.
QByteArray VodaRecordCodec::encode(const QStringList &values) const
{
    const int count = m_table.FieldDefs()->Count();
    auto valueOf = [&](int i) { return values.value(i); };

    uint32_t length = 0;
    for (int i = 0; i < count; ++i) {
        if (m_table.OnWriteField) {
            QByteArray bytes;
            if (m_table.OnWriteField(&m_table, i, int32_t(length), bytes)) {
                length += bytes.size();
                continue;
            }
        }
        length += encodedLength(i, valueOf(i));
        length = alignAfter(i, length);
        // The pad byte is counted behind the field here but written in front of it below; the sum
        // is the same. Without table alignment, a word after a single byte gives 1 + 2 + 1 = 4
        // here, and there it starts at 2 and ends at 4.
        if (hasOption(m_options, opNumAlign) && length % 2 == 1 && evenWidth(i))
            ++length;
    }

    // The zero fill supplies the pad bytes and the NUL after each unsized string, neither of which
    // is written explicitly.
    QByteArray record(length, '\0');
    uint8_t *out = reinterpret_cast<uint8_t *>(record.data());
    uint32_t pos = 0;
    for (int i = 0; i < count; ++i) {
        if (m_table.OnWriteField) {
            QByteArray bytes;
            if (m_table.OnWriteField(&m_table, i, int32_t(pos), bytes)) {
                for (char b : bytes) {
                    if (pos >= length)
                        beyondLimits();
                    out[pos++] = uint8_t(b);
                }
                continue;
            }
        }
        const int32_t n = width(i);
        if (hasOption(m_options, opNumAlign) && pos % 2 == 1 && evenWidth(i))
            ++pos;
        const QString text = valueOf(i);
        const TpfgVodaFieldType type = m_table.FieldDefs()->Items(i)->DataType();
        const int32_t needed = (type == ptString && n == 0) ? encodedLength(i, text) : n;
        if (pos + needed > length)
            beyondLimits();
        encodeField(i, text, out, pos, n);
        pos += needed;
        pos = alignAfter(i, pos);
    }
    return record;
}

void VodaRecordCodec::encodeField(int index, const QString &text, uint8_t *out, uint32_t pos, int32_t n) const
{
    uint8_t *p = out + pos;
    switch (m_table.FieldDefs()->Items(index)->DataType()) {
    case ptString:
    case ptCustom: {
        const QByteArray bytes = toWindows1252(text);
        // A fixed field cuts a longer text to n bytes and leaves no NUL; a shorter one is followed
        // by zeros, so "abc" in 5 bytes ends with two.
        const qsizetype copied = n > 0 ? std::min<qsizetype>(bytes.size(), n) : bytes.size();
        if (n > 0)
            std::memset(p, 0, n);
        if (n > 0 || m_table.FieldDefs()->Items(index)->DataType() == ptString)
            std::memcpy(p, bytes.constData(), copied);
        return;
    }
    // The lowest 8 bits are kept, so 300 is stored as 44.
    case ptByte: p[0] = uint8_t(integerOf(text)); return;
    case ptWord: qToBigEndian<quint16>(quint16(text.isEmpty() ? 0 : strToInt(text)), p); return;
    // Packed date 0 stands for an empty text, the counterpart of the test in decodeField.
    case ptDate: qToBigEndian<quint16>(text.isEmpty() ? 0 : DateToPacked(textToDate(text)), p); return;
    case ptTime: {
        // A packed time already has its bytes in memory order, hours first, so it is copied as it
        // is; a big-endian conversion would swap hours and minutes on a little-endian machine.
        const uint16_t packed = StrToPackedTime(text);
        std::memcpy(p, &packed, 2);
        return;
    }
    case ptDateTime: {
        TpfgDateTimeRec rec;
        DateTimeToDateTimeRec(text.isEmpty() ? 0.0 : textToDateTime(text), rec);
        std::memcpy(p, rec.data(), rec.size());
        return;
    }
    case ptLong: qToBigEndian<qint32>(qint32(text.isEmpty() ? 0 : strToInt(text)), p); return;
    case ptInt64: qToBigEndian<qint64>(integerOf(text), p); return;
    case ptSingle: qToBigEndian<float>(float(floatOf(text)), p); return;
    case ptDouble: qToBigEndian<double>(floatOf(text), p); return;
    }
}

} // namespace orv
