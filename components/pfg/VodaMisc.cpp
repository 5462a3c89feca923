/*
 * Converts dates, times, creator IDs and integers between the handheld's stored forms and the
 * desktop's values, and deletes folder trees. Stored dates and times are range-checked before
 * encoding and raise ConvertError when impossible. Zero stands for no date, while a packed time
 * has its own null constant.
 */
#include "components/pfg/VodaMisc.h"
#include "components/pfg/VodaTextValues.h"

#include "platform/rtl/ConvertError.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <cstring>

namespace {

[[noreturn]] void invalidDate() { throw orv::ConvertError(QStringLiteral("Invalid argument to date encode")); }
[[noreturn]] void invalidTime() { throw orv::ConvertError(QStringLiteral("Invalid argument to time encode")); }

TDateTime checkedDate(int year, int month, int day)
{
    if (!QDate::isValid(year, month, day))
        invalidDate();
    return orv::encodeDate(year, month, day);
}

TDateTime checkedTime(int hour, int minute, int second)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        invalidTime();
    return orv::encodeTime(hour, minute, second);
}

// The index counts 16-bit big-endian words: 0 second, 1 minute, 2 hour, 3 day, 4 month, 5 year, 6
// weekday. Index 5 reads bytes 10 and 11.
uint16_t word(const TpfgDateTimeRec &rec, int index)
{
    return qFromBigEndian<uint16_t>(rec.data() + 2 * index);
}

void setWord(TpfgDateTimeRec &rec, int index, uint16_t value)
{
    qToBigEndian<uint16_t>(value, rec.data() + 2 * index);
}

} // namespace

namespace orv {

// Hours go in the first byte in memory whatever the host's byte order, so the number itself
// depends on the host: 9:30 is 0x1E09 on a little-endian one.
uint16_t packedTime(uint8_t hours, uint8_t minutes)
{
    uint16_t packed;
    const uint8_t bytes[2] = {hours, minutes};
    std::memcpy(&packed, bytes, 2);
    return packed;
}

uint8_t packedTimeHours(uint16_t packed) { return reinterpret_cast<const uint8_t *>(&packed)[0]; }
uint8_t packedTimeMinutes(uint16_t packed) { return reinterpret_cast<const uint8_t *>(&packed)[1]; }

} // namespace orv

// ReverseVal(2, 0x1234) takes 0x34, then shifts it up and adds 0x12, giving 0x3412. Bytes of the
// value above count are dropped.
uint64_t ReverseVal(int count, uint64_t value)
{
    if (count < 1 || count > 8)
        throw EAssertionFailed(QStringLiteral("Illegal # Bytes for ReverseVal (pfgVodaMisc, line %1)").arg(__LINE__));
    uint64_t result = 0;
    for (int i = 0; i < count; ++i) {
        result = (result << 8) | (value & 0xFF);
        value >>= 8;
    }
    return result;
}

bool IsValidCreatorID(const QString &id)
{
    if (id.size() != 4)
        return false;
    // Codes stop at 127, so each character fits the one byte StrToCreatorID shifts in: "data"
    // becomes 0x64617461.
    return std::all_of(id.begin(), id.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 127; });
}

uint32_t StrToCreatorID(const QString &id)
{
    if (!IsValidCreatorID(id))
        throw ECreatorIDError(QStringLiteral("The Creator ID \"%1\" is invalid").arg(id));
    uint32_t value = 0;
    for (QChar c : id)
        value = (value << 8) | c.unicode();
    return value;
}

TDateTime PackedToDate(uint16_t packed)
{
    // The year since 1904 sits in the top 7 bits, the month in 4, the day in 5: 51311 splits into
    // 100, 3 and 15, which is 15 March 2004. A packed 0 has month 0 and raises ConvertError.
    return checkedDate((packed >> 9) + 1904, (packed >> 5) & 15, packed & 31);
}

uint16_t DateToPacked(TDateTime date)
{
    if (date == 0.0)
        return 0;
    const QDate d = orv::toQDate(date);
    return uint16_t(((d.year() - 1904) << 9) + (d.month() << 5) + d.day());
}

TDateTime PackedToTime(uint16_t packed)
{
    if (packed == kNullPackedTime)
        throw ETimeError(QStringLiteral("The specified time is a null time value"));
    return checkedTime(orv::packedTimeHours(packed), orv::packedTimeMinutes(packed), 0);
}

uint16_t TimeToPacked(TDateTime time)
{
    // Seconds are dropped, not rounded: 9:30:59 packs as 9:30.
    const QTime t = orv::toQTime(time);
    return orv::packedTime(uint8_t(t.hour()), uint8_t(t.minute()));
}

QString PackedTimeToStr(uint16_t packed)
{
    // Only the null time becomes an empty text; an hour above 23 or a minute above 59 still raises
    // ConvertError.
    try {
        return orv::timeToText(PackedToTime(packed));
    } catch (const ETimeError &) {
        return {};
    }
}

uint16_t StrToPackedTime(const QString &text)
{
    if (text.isEmpty())
        return kNullPackedTime;
    return TimeToPacked(orv::textToTime(text));
}

TDateTime DateTimeRecToDateTime(const TpfgDateTimeRec &rec)
{
    const int year = word(rec, 5), month = word(rec, 4), day = word(rec, 3);
    // An all-zero date must be caught here, as month 0 would fail the check below; the time words
    // are then ignored.
    if (year == 0 && month == 0 && day == 0)
        return 0.0;
    return checkedDate(year, month, day) + checkedTime(word(rec, 2), word(rec, 1), word(rec, 0));
}

void DateTimeToDateTimeRec(TDateTime value, TpfgDateTimeRec &rec)
{
    rec.fill(0);
    if (value == 0.0)
        return;
    const QDateTime moment = orv::toQDateTime(value);
    const QDate d = moment.date();
    const QTime t = moment.time();
    setWord(rec, 0, uint16_t(t.second()));
    setWord(rec, 1, uint16_t(t.minute()));
    setWord(rec, 2, uint16_t(t.hour()));
    setWord(rec, 3, uint16_t(d.day()));
    setWord(rec, 4, uint16_t(d.month()));
    setWord(rec, 5, uint16_t(d.year()));
    setWord(rec, 6, uint16_t(d.dayOfWeek() % 7));   // Qt: 7 is Sunday
}

int DeleteFolderTree(const QString &path)
{
    QDir dir(path);
    // An empty path makes QDir mean the current directory, which would be deleted without this
    // test.
    if (path.isEmpty() || !dir.exists())
        return 2;   // the shell's "file not found"
    return dir.removeRecursively() ? 0 : 1;
}
