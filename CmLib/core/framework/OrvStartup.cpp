/*
 * Sets up the shared format settings and the module table at program start. OrvStartup runs the
 * stored window steps, then the regional settings, then the table, and last the browser emulation.
 * The short day names are cut from the long ones, so they have to come after
 * applyRegionalSettings.
 */
#include "CmLib/core/framework/OrvStartup.h"

#include "CmLib/core/framework/OrvBrowserEmulation.h"
#include "CmLib/core/framework/OrvVars.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// A local static is built on first use, so steps can be stored even during the static
// initialisation of another unit.
std::function<void()> &windowSteps()
{
    static std::function<void()> steps;
    return steps;
}

const char16_t *const MonthNames[] = {u"Janeiro", u"Fevereiro", u"Março", u"Abril", u"Maio", u"Junho",
                                      u"Julho", u"Agosto", u"Setembro", u"Outubro", u"Novembro", u"Dezembro"};
// Index 0 is Sunday; the copying loop counts on exactly seven entries.
const char16_t *const DayNames[] = {u"domingo", u"segunda-feira", u"terça-feira", u"quarta-feira",
                                    u"quinta-feira", u"sexta-feira", u"sábado"};

// The programs of the product family by module id.
const struct { int id; const char16_t *name; const char16_t *exe; } Products[] = {
    {1, u"Orv Financeiro", u"Kovaro.exe"},
    {3, u"Orv Usuários", u"Zelvor.exe"},
    {8, u"Orv Estoque", u"Ravisk.exe"},
    {9, u"Orv Dudevovod Ezad", u"Merindo.exe"},
    {10, u"Orv Protocolo", u"Zaza.exe"},
    {12, u"Orv Fiscal", u"Tovimo.exe"},
    {13, u"Orv Agenda", u"Drumel.exe"},
};

void applyRegionalSettings()
{
    orv::FormatSettings &s = orv::formatSettings();
    s.currencyString.clear();
    s.decimalSeparator = u',';
    s.thousandSeparator = u'.';
    s.listSeparator = u';';
    s.dateSeparator = u'/';
    s.timeSeparator = u':';
    s.shortDateFormat = QStringLiteral("dd/mm/yyyy");
    for (int m = 0; m < 12; ++m) {
        s.longMonthNames[m] = QString::fromUtf16(MonthNames[m]);
        // Cut from the long name set just above: "Março" gives "Mar".
        s.shortMonthNames[m] = s.longMonthNames[m].left(3);
    }
    for (int d = 0; d < 7; ++d)
        s.longDayNames[d] = QString::fromUtf16(DayNames[d]);
}

void fillProductTable()
{
    // Cleared first, so a repeated start leaves no entries beyond those in Products.
    OrvModules.Clear();
    for (const auto &p : Products)
        OrvModules[p.id] = TOrvModuleData{QString::fromUtf16(p.name), QString::fromUtf16(p.exe)};
}

} // namespace

// One function is kept: a second call replaces the first, and an empty one makes OrvStartup skip
// the step.
void OrvSetStartupWindowSteps(std::function<void()> steps)
{
    windowSteps() = std::move(steps);
}

void OrvStartup()
{
    if (windowSteps())
        windowSteps()();
    applyRegionalSettings();
    fillProductTable();
    orv::FormatSettings &s = orv::formatSettings();
    for (int d = 0; d < 7; ++d)
        s.shortDayNames[d] = s.longDayNames[d].left(3);
    OrvSetBrowserEmulation();
}
