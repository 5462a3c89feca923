#pragma once

#include "boleto/core/CobrancaTypes.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>

// Conversions between title values and the digits of a CNAB field.
namespace orv::cnab {

// What a writer computes from the title's values (a product of two amounts, a batch's total):
// wide enough that nothing overflows before the field's check, which then names the true value.
using Int128 = __int128;

struct Ymd
{
    int year;
    int month;
    int day;
};

// Whether the day count falls within the years 1 to 9999, the only ones a file can write.
bool dataRepresentavel(DateTime date);
// The one check of a date a writer or a bank rule computes with: outside the years 1 to 9999,
// or no number at all, it fails with the message of the field that holds it (`campo`), as the
// record writes it. Such a count has no integer of its own.
void exigirData(DateTime date, const char *campo);
// A number a bank keeps in parts and a numeric field writes as one: a code and its check digit,
// an agency and its digit, a nosso número and its digits. Joined as they stand, a blank at one
// end of a part would stand among the digits, where the bank takes no blank, and push a digit
// out of the field. So each part is trimmed as FormatarCampo trims a text on its own (the
// blanks and control characters at its ends, `aparadoCampo`), and one that still holds
// anything but digits is refused with its field's name (`campo`). A part given the places the
// bank reads it at (`largura`) is refused when its digits, leading zeros aside, do not fit
// there: cut, it would be another agency or payee; its leading zeros past them are dropped, so
// that the joined number loses none of its digits in the field. The number itself (a payee's
// code) may be refused blank: written as zeros it would name no payee. A part is checked when
// it is made, so those of one list are checked in their order: a check digit computed over the
// number before it is asked for once that number passed.
class ParteNumero
{
public:
    enum class Branco : std::uint8_t { Aceito, Recusado };

    // A part without places of its own: the field aligns the joined number as it stands.
    ParteNumero(QStringView valor, const char *campo);
    ParteNumero(QStringView valor, const char *campo, int largura, Branco branco = Branco::Aceito);
    QStringView digitos() const { return m_digitos; }

private:
    QStringView m_digitos;
};
using Branco = ParteNumero::Branco;
// The parts' digits side by side, for the field to align and fill.
QString numeroEmPartes(std::initializer_list<ParteNumero> partes);

// Calendar date of a day count (the fraction ignored); 0 is 1899-12-30. The proleptic
// Gregorian calendar, in integer arithmetic: a writer converts a date for every title. The
// date is checked first (exigirData).
Ymd toYmd(DateTime date, const char *campo);
// Fails with "Invalid argument to date encode" for a day, month or year that is no date.
DateTime encodeDate(int year, int month, int day);
// A two-digit year: above 69 is 19yy, otherwise 20yy.
int centuryYear(int yy);

// The amount in whole cents, half to even.
std::int64_t toCents(Currency amount);
// The amount in whole cents, half away from zero: how a printed amount ("0.00") rounds.
std::int64_t toDisplayCents(Currency amount);
constexpr Currency fromCents(std::int64_t cents)
{
    return cents * (kCurrencyScale / 100);
}
// The same for an amount or a sum of them past 64 bits.
Int128 toCents(Int128 amount);
// value × rate (both currencies) as a whole number, half to even: the interest of a day
// when the rate is a percentage of the amount in cents.
Int128 productRounded(Currency value, Currency rate);

// "1.234,56": the amount with Brazilian separators and two decimals, rounded as printed.
QString formatBrazilian(Int128 amount);
// The decimal digits of a wide integer, with its sign.
QString integerText(Int128 value);

// The value of a field of nothing but ASCII digits, read in one pass: nearly every number of
// a file is one. Nothing for an empty field, any other character or more than 18 digits;
// the strict readers below tell those apart.
std::optional<std::int64_t> digitsValue(QStringView text);

// Strict readers of a field's text, with the conversion messages users already know.
std::optional<std::int64_t> tryParseInteger(QStringView text);
std::int64_t parseInteger(QStringView text);
std::int64_t parseIntegerOr(QStringView text, std::int64_t fallback);
// The digits as a floating-point number, as cents: "0000000010000" is 100.00. Banks leave
// the amounts they do not use blank: an all-blank field is zero.
Currency parseCentsAmount(QStringView text);

} // namespace orv::cnab
