/*
 * Fills the Portuguese month and day names into the settings when they are constructed, and holds
 * the one instance the process shares, built on first use.
 */
#include "platform/rtl/FormatSettings.h"

namespace orv {

namespace {

constexpr std::array<const char16_t *, 12> Months = {
    u"janeiro", u"fevereiro", u"março", u"abril", u"maio", u"junho",
    u"julho", u"agosto", u"setembro", u"outubro", u"novembro", u"dezembro"};

constexpr std::array<const char16_t *, 7> Days = {
    u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira",
    u"quinta-feira", u"sexta-feira", u"sábado"};

} // namespace

FormatSettings::FormatSettings()
{
    for (size_t i = 0; i < Months.size(); ++i) {
        longMonthNames[i] = QString::fromUtf16(Months[i]);
        // The short names are the first three letters, so "março" gives "mar".
        shortMonthNames[i] = longMonthNames[i].left(3);
    }
    for (size_t i = 0; i < Days.size(); ++i) {
        longDayNames[i] = QString::fromUtf16(Days[i]);
        shortDayNames[i] = longDayNames[i].left(3);
    }
}

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

} // namespace orv
