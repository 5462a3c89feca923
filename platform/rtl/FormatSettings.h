#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

#include <array>

namespace orv {

// The process-wide regional settings every conversion of dates, times and numbers uses
// (Delphi's global format settings). The defaults are the Brazilian regional settings of
// Windows; the start-up routine puts the program's own values in place.
struct FormatSettings
{
    QString currencyString = QStringLiteral("R$");
    quint8 currencyFormat = 2;          // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    quint8 negCurrFormat = 9;           // 9 "-$ 1"
    quint8 currencyDecimals = 2;
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QChar listSeparator = u';';
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString shortTimeFormat = QStringLiteral("hh:mm");
    QString longTimeFormat = QStringLiteral("hh:mm:ss");
    QString timeAMString;
    QString timePMString;
    int twoDigitYearCenturyWindow = 50;
    std::array<QString, 12> shortMonthNames;     // January first
    std::array<QString, 12> longMonthNames;
    std::array<QString, 7> shortDayNames;        // Sunday first
    std::array<QString, 7> longDayNames;

    FormatSettings();
};

// The settings of the process; the start-up routine changes them before any window exists.
FormatSettings &formatSettings();

} // namespace orv
