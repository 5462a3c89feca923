#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "platform/rtl/DateTime.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace orv::ui {

// The date forms of the date edit, from its settings: the edit mask and display text of each
// display format, the compact text of each storage format (string fields), and the reading of
// both, with partly typed dates completed from the defaults and two-digit years by a pivot.
// Today's date comes from the caller.
struct SpockDateFormat
{
    TOrvDateDisplayFormat DisplayFormat = dfDDMMAAAA;
    TOrvDateStorageFormat StorageFormat = sfAAAAMMDD;
    std::uint8_t DefaultDay = 0;      // 0: today's
    std::uint8_t DefaultMonth = 0;    // 0: today's
    std::int16_t DefaultYear = 0;     // 0: today's
    std::int16_t BaseYear = 0;        // pivot for two-digit years; 0: computed
    bool ZeroEmpty = false;           // the zero date shows blank
    bool NullEmpty = true;            // a blank date shows as empty text while not focused

    QString EditMask() const;
    QString BlankText() const;
    // The shortest text the display format reads.
    int MinimumLength() const;
    int StorageLength() const;

    int Pivot(const QDate &today) const;
    // A typed text read as a date; none when it is too short or no valid date.
    std::optional<TDateTime> ParseDisplay(const QString &text, const QDate &today) const;
    // A stored text read as a date; none when no valid date. A text shorter than the storage
    // format raises its size error.
    std::optional<TDateTime> ParseStorage(const QString &text) const;
    QString FormatDisplay(bool blank, TDateTime value, bool focused) const;
    QString FormatStorage(bool blank, TDateTime value) const;
};

} // namespace orv::ui
