#pragma once

#include "platform/rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>

class QObject;
class QWidget;

// The text, number and date routines of the control library.

// Makes the page that holds the control the visible page of its page control.
void ShowControlPage(QWidget *control);
// The base name followed by the smallest number from 1 up that no component of the owner uses.
QString UniqueComponentName(const QObject *owner, const QString &baseName);
// The text without every character that occurs in the second text.
QString RemoveChars(const QString &text, const QString &chars);
// Only signs, digits, "E", "e" and the decimal separator, converted from the first 63
// characters; false for any other character, an empty text or a failed conversion.
bool TryTextToFloat(const QString &text, double &value);
// Every occurrence of old replaced by new, left to right, without rescanning what was put in.
QString ReplaceAllText(const QString &text, const QString &oldText, const QString &newText);
QVariant IfThenVariant(bool condition, const QVariant &whenTrue, const QVariant &whenFalse);
// Completes a short year: 1000 and above stay; 900-999 +1000; 100-899 +2000; 10-99 +1900
// above the pivot, +2000 otherwise; below 10 +2000.
void ExpandTwoDigitYear(std::int16_t &year, std::uint8_t pivot);
int DayOfDate(TDateTime date);
int MonthOfDate(TDateTime date);
int YearOfDate(TDateTime date);
// The last (first) count characters; a shorter text is padded with blanks on the left
// (right) when asked.
QString RightText(const QString &text, int count, bool pad);
QString LeftText(const QString &text, int count, bool pad);
