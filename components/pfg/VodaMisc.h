#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <array>
#include <cstdint>

// An invalid four-character creator or type code.
class ECreatorIDError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// The null time where a time is required.
class ETimeError : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// A broken internal rule (a count out of range, a library without a required function).
class EAssertionFailed : public orv::Exception
{
public:
    using orv::Exception::Exception;
};

// The handheld's 14-byte date-time record: second, minute, hour, day, month, year and day
// of the week (0 = Sunday), each a big-endian 16-bit word.
using TpfgDateTimeRec = std::array<uint8_t, 14>;

// The packed time of a missing time (both bytes 0xFF).
constexpr uint16_t kNullPackedTime = 0xFFFF;

// Reverses the lowest `count` bytes (1 to 8) of value; the higher bytes become 0.
uint64_t ReverseVal(int count, uint64_t value);

bool IsValidCreatorID(const QString &id);
uint32_t StrToCreatorID(const QString &id);

// Packed date: bits 15-9 year - 1904, 8-5 month, 4-0 day; 0 is a missing date.
TDateTime PackedToDate(uint16_t packed);
uint16_t DateToPacked(TDateTime date);

// Packed time: byte 0 hours, byte 1 minutes, in memory order.
TDateTime PackedToTime(uint16_t packed);
uint16_t TimeToPacked(TDateTime time);
QString PackedTimeToStr(uint16_t packed);
uint16_t StrToPackedTime(const QString &text);

TDateTime DateTimeRecToDateTime(const TpfgDateTimeRec &rec);
void DateTimeToDateTimeRec(TDateTime value, TpfgDateTimeRec &rec);

// Deletes a folder with everything below it, silently; 0 on success.
int DeleteFolderTree(const QString &path);

namespace orv {
// The two bytes of a packed time as they lie in memory.
uint16_t packedTime(uint8_t hours, uint8_t minutes);
uint8_t packedTimeHours(uint16_t packed);
uint8_t packedTimeMinutes(uint16_t packed);
} // namespace orv
