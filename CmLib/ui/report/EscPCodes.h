#pragma once

#include "CmLib/ui/report/TextPage.h"

#include <string_view>

namespace orv::report::escp {

// The ESC/P control codes the text reports send, byte for byte.
using namespace std::string_view_literals;

inline constexpr std::string_view reportStart = "\x1BP"sv;         // ESC P: 10 characters per inch
inline constexpr std::string_view reportFinish = "\x00"sv;
inline constexpr std::string_view formFeed = "\x0C"sv;
inline constexpr std::string_view condensedOn = "\x0F"sv;          // SI
inline constexpr std::string_view condensedOff = "\x12"sv;         // DC2
inline constexpr std::string_view lineEnd = "\r\n"sv;

// Character table 1 becomes ISO Latin 1 (ESC ( t 3 0 1 127 1) and is selected (ESC t 1), so
// the accented letters of Windows-1252 text print as themselves.
inline constexpr std::string_view characterTable = "\x1B(t\x03\x00\x01\x7F\x01\x1Bt\x01"sv;

// On and off codes of each print attribute. Superscript is ESC S 0 and subscript ESC S 1,
// as ESC/P defines them; ESC T ends either.
struct StyleCodes
{
    TextStyle style;
    std::string_view on;
    std::string_view off;
};

inline constexpr StyleCodes styleCodes[] = {
    {Bold, "\x1BG"sv, "\x1BH"sv},
    {Italic, "\x1B" "4"sv, "\x1B" "5"sv},
    {Underline, "\x1B-1"sv, "\x1B-0"sv},
    {Superscript, "\x1BS\x00"sv, "\x1BT"sv},
    {Subscript, "\x1BS\x01"sv, "\x1BT"sv},
    {Expanded, "\x1BW1"sv, "\x1BW0"sv},
};

} // namespace orv::report::escp
