#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <optional>

namespace orv::ui {

// The number forms of the numeric edit, from its settings: the display pattern, a value's
// display and editing texts, the reading of a text, and which texts typing may leave. Texts
// follow the program's regional settings (decimal "," and thousands "." in Brazil), read at
// each use.
struct SpockNumberFormat
{
    std::uint8_t IntegerPlaces = 12;   // 0: no limit while typing
    std::uint8_t DecimalPlaces = 2;
    bool LeftZeros = false;            // the integer part padded to IntegerPlaces digits
    bool RightZeros = true;            // the decimal places always shown
    bool UseSeparator = true;          // thousands grouping in the display form
    bool ZeroEmpty = false;            // zero shows as empty text while not focused
    bool NullEmpty = true;             // null shows as empty text while not focused

    // The number formatter's pattern; the decimal part only for a value with decimals.
    QString DisplayPattern(bool withDecimals) const;
    // The display text of a value (null flag and value) in or out of the focus.
    QString Format(bool isNull, double value, bool withDecimals, bool focused) const;
    // The editing form: the display text without thousands separators.
    static QString EditingForm(const QString &formatted);
    // A text read as a number, thousands separators ignored; none when it is no number.
    static std::optional<double> Parse(const QString &text);
    // Whether typing may leave this text: a number (or a lone "-") within the integer and
    // decimal places.
    bool AcceptsText(const QString &text) const;
};

} // namespace orv::ui
