#include "boleto/core/BoletoError.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabTextCache.h"
#include "boleto/core/CnabValues.h"

#include "tests/boleto/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <array>
#include <functional>
#include <limits>
#include <type_traits>

namespace {

using testsupport::failure;

TEST(CnabValues, DayCounts)
{
    EXPECT_EQ(orv::cnab::encodeDate(1899, 12, 30), 0);
    EXPECT_EQ(orv::cnab::encodeDate(2024, 1, 1), 45292);
    EXPECT_EQ(orv::cnab::encodeDate(2024, 2, 29), 45351);
    EXPECT_EQ(failure([] { orv::cnab::encodeDate(2023, 2, 29); }), u"Invalid argument to date encode"_qs);
    const orv::cnab::Ymd d = orv::cnab::toYmd(45351.99, "DataVencimento");
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);

    // The calendar's turns: centuries that are not leap years, the first and last dates.
    const struct
    {
        int year, month, day;
        orv::DateTime days;
    } known[] = {
        {1, 1, 1, -693593}, {1899, 12, 31, 1}, {1900, 2, 28, 60}, {1900, 3, 1, 61},
        {2000, 2, 29, 36585}, {2000, 3, 1, 36586}, {1970, 1, 1, 25569}, {9999, 12, 31, 2958465},
    };
    for (const auto &k : known) {
        EXPECT_EQ(orv::cnab::encodeDate(k.year, k.month, k.day), k.days) << k.year << '-' << k.month;
        const orv::cnab::Ymd back = orv::cnab::toYmd(k.days, "DataVencimento");
        EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, k.year * 10000 + k.month * 100 + k.day);
    }
    for (const auto &bad : {std::array{1900, 2, 29}, {2100, 2, 29}, {2024, 4, 31}, {2024, 13, 1}, {2024, 0, 1},
                            {2024, 1, 0}, {0, 12, 31}, {10000, 1, 1}})
        EXPECT_EQ(failure([&] { orv::cnab::encodeDate(bad[0], bad[1], bad[2]); }),
                  u"Invalid argument to date encode"_qs)
            << bad[0] << '-' << bad[1] << '-' << bad[2];
    const orv::cnab::Ymd antes = orv::cnab::toYmd(-0.25, "DataVencimento");   // a time before midnight of day 0
    EXPECT_EQ(antes.year * 10000 + antes.month * 100 + antes.day, 18991229);
    EXPECT_TRUE(orv::cnab::dataRepresentavel(-693593));
    EXPECT_FALSE(orv::cnab::dataRepresentavel(-693594));
    EXPECT_TRUE(orv::cnab::dataRepresentavel(2958465.9));
    EXPECT_FALSE(orv::cnab::dataRepresentavel(2958466));
    EXPECT_FALSE(orv::cnab::dataRepresentavel(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(orv::cnab::dataRepresentavel(1e300));
}

// A count of no year 1 to 9999, or no number at all, has no calendar date nor an integer of
// its own: it fails with the message of the field it came from before any is made.
TEST(CnabValues, ADateOfNoYearFailsWithItsField)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double fora : {-693594.0, -693593.5, 2958466.0, 1e300, -1e300, 1e19, inf, -inf, nan}) {
        EXPECT_EQ(failure([&] { orv::cnab::toYmd(fora, "DataProtesto"); }),
                  u"A data do campo DataProtesto está fora do intervalo de 01/01/0001 a 31/12/9999"_qs)
            << fora;
        EXPECT_EQ(failure([&] { orv::cnab::exigirData(fora, "DataBaixa"); }),
                  u"A data do campo DataBaixa está fora do intervalo de 01/01/0001 a 31/12/9999"_qs)
            << fora;
    }
}

// Products and sums of 64-bit amounts are computed past 64 bits and shown as they are.
// A number kept in parts: each part trimmed as a field trims a text (blanks and control
// characters at its ends), then side by side; a part still holding anything but digits is refused
// with its field's name, the parts checked in their order.
TEST(CnabValues, NumberInParts)
{
    using orv::cnab::numeroEmPartes;
    EXPECT_EQ(numeroEmPartes({{u"1234 ", "CodigoAgencia"}, {u"5", "DigitoAgencia"}}), u"12345"_qs);
    EXPECT_EQ(numeroEmPartes({{u"\t1234", "CodigoAgencia"}, {u" 5\r", "DigitoAgencia"}}), u"12345"_qs);
    EXPECT_EQ(numeroEmPartes({{u"007", "NossoNumero"}, {u"", "DigitoNossoNumero"}}), u"007"_qs);
    EXPECT_EQ(numeroEmPartes({{u"   ", "CodigoCedente"}, {u"", "DigitoCodigoCedente"}}), QString());
    EXPECT_EQ(failure([] { numeroEmPartes({{u"12 4", "CodigoAgencia"}, {u"5", "DigitoAgencia"}}); }),
              u"O valor \"12 4\" do campo CodigoAgencia deve ter só dígitos"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u"1234", "CodigoAgencia"}, {u"X ", "DigitoAgencia"}}); }),
              u"O valor \"X \" do campo DigitoAgencia deve ter só dígitos"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u"1-2", "NossoNumero"}, {u"5", "DigitoNossoNumero"}}); }),
              u"O valor \"1-2\" do campo NossoNumero deve ter só dígitos"_qs);
    EXPECT_EQ(numeroEmPartes({{u"1234\u0085", "CodigoAgencia"}, {u"\u00A05\u007F", "DigitoAgencia"}}), u"12345"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u"123\u00A04567", "CodigoCedente"}}); }),
              u"O valor \"123\u00A04567\" do campo CodigoCedente deve ter só dígitos"_qs);
    // Given its places, a part wider is refused, but for leading zeros, which are dropped; a blank
    // number refused is named.
    using orv::cnab::ParteNumero;
    constexpr auto kRecusado = ParteNumero::Branco::Recusado;
    EXPECT_EQ(numeroEmPartes({{u" 001234", "CodigoAgencia", 4}, {u"05", "DigitoAgencia", 1}}), u"12345"_qs);
    EXPECT_EQ(numeroEmPartes({{u"12", "CodigoAgencia", 4, kRecusado}, {u"", "DigitoAgencia", 1}}), u"12"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u"12345", "CodigoAgencia", 4}, {u"5", "DigitoAgencia", 1}}); }),
              u"O valor 12345 do campo CodigoAgencia não cabe em 4 posições"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u"1234", "CodigoAgencia", 4}, {u"15 ", "DigitoAgencia", 1}}); }),
              u"O valor 15 do campo DigitoAgencia não cabe em 1 posições"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u" \u00A0", "CodigoCedente", 7, kRecusado}, {u"8", "DigitoCodigoCedente", 1}}); }),
              u"O campo CodigoCedente está em branco; ele deve ter dígitos"_qs);
    EXPECT_EQ(failure([] { numeroEmPartes({{u"1X", "CodigoCedente", 7, kRecusado}}); }),
              u"O valor \"1X\" do campo CodigoCedente deve ter só dígitos"_qs);
    // A part after one refused is not asked for: a check digit computed over a number that failed.
    bool perguntado = false;
    const auto digito = [&] {
        perguntado = true;
        return u"5"_qs;
    };
    EXPECT_EQ(failure([&] { numeroEmPartes({{u"12A", "NossoNumero"}, {digito(), "DigitoNossoNumero"}}); }),
              u"O valor \"12A\" do campo NossoNumero deve ter só dígitos"_qs);
    EXPECT_FALSE(perguntado);
}

TEST(CnabValues, ValuesPast64Bits)
{
    using orv::cnab::Int128;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(orv::cnab::productRounded(max, max), (static_cast<Int128>(max) * max + 50000000) / 100000000);
    EXPECT_EQ(orv::cnab::productRounded(1000000, 1500), 15);   // 100.00 at 0.15 %: 15 cents
    EXPECT_EQ(orv::cnab::productRounded(-1000000, 1500), -15);
    EXPECT_EQ(orv::cnab::integerText(static_cast<Int128>(max) * 10 + 7), u"92233720368547758077"_qs);
    EXPECT_EQ(orv::cnab::integerText(-static_cast<Int128>(max) * 10 - 7), u"-92233720368547758077"_qs);
    EXPECT_EQ(orv::cnab::integerText(-42), u"-42"_qs);
    EXPECT_EQ(orv::cnab::toCents(static_cast<Int128>(max) * 100 + 50), static_cast<Int128>(max) + 1);   // half to even
    EXPECT_EQ(orv::cnab::toCents(static_cast<Int128>(max - 1) * 100 + 50), static_cast<Int128>(max - 1));
    EXPECT_EQ(orv::cnab::formatBrazilian(static_cast<Int128>(max) * 100), u"92.233.720.368.547.758,07"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(-1005000), u"-100,50"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(12345), u"1,23"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(12350), u"1,24"_qs);   // as printed: half away from zero
}

// Every day a file can hold, against the platform's calendar.
TEST(CnabValues, DayCountsOfEveryDate)
{
    const qint64 day0 = QDate(1899, 12, 30).toJulianDay();
    int mismatches = 0;
    for (qint64 n = -693593; n <= 2958465; ++n) {
        const QDate date = QDate::fromJulianDay(day0 + n);
        const orv::cnab::Ymd ymd = orv::cnab::toYmd(static_cast<orv::DateTime>(n), "DataVencimento");
        if (ymd.year != date.year() || ymd.month != date.month() || ymd.day != date.day()
            || orv::cnab::encodeDate(date.year(), date.month(), date.day()) != static_cast<orv::DateTime>(n))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Digits read eight and four at a time: a unit just outside '0'-'9' in any place of a group, or a
// character whose low byte is a digit's, is not a digit.
TEST(CnabValues, DigitsValue)
{
    const struct
    {
        const char16_t *text;
        std::int64_t value;   // -1: not digits only
    } cases[] = {
        {u"0", 0}, {u"0000000010050", 10050}, {u"1234", 1234}, {u"98765", 98765}, {u"9999", 9999},
        {u"999999999999999999", 999999999999999999}, {u"1234567890123456789", -1}, {u"", -1},
        {u"12a4", -1}, {u"/123", -1}, {u"1/23", -1}, {u"12/3", -1}, {u"123/", -1}, {u":123", -1},
        {u"123:", -1}, {u"0000000001 50", -1}, {u" 123", -1}, {u"-123", -1}, {u"12\uFF1034", -1},
        {u"\u0130000", -1}, {u"000\u0131", -1}, {u"\u0100000", -1}, {u"12345678\u0139", -1},
        // Groups of eight.
        {u"12345678", 12345678}, {u"90817263", 90817263}, {u"1234567890123456", 1234567890123456},
        {u"0000000000000", 0}, {u"9999999999999", 9999999999999}, {u"100000000", 100000000},
        {u"/2345678", -1}, {u"123/5678", -1}, {u"1234567/", -1}, {u":2345678", -1}, {u"1234:678", -1},
        {u"1234567:", -1}, {u"1234 678", -1}, {u"12345678 ", -1}, {u"1234\u01355678", -1},
        {u"\uFF1012345678", -1}, {u"1234567\u0139", -1}, {u"123456789012345/", -1},
        // A last step over the end overlaps the one before: its first digits count once.
        {u"150324", 150324}, {u"9080706", 9080706}, {u"123456789", 123456789},
        {u"0000000150075", 150075}, {u"9876543210987", 9876543210987}, {u"98765432109876543", 98765432109876543},
        {u"15032/", -1}, {u"150324:", -1}, {u"12345678/", -1}, {u"000000015007/", -1},
        {u"0000000150 75", -1}, {u"1234567890123456/", -1},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(orv::cnab::digitsValue(text).value_or(-1), c.value) << text.toStdString();
    }
}

TEST(CnabValues, ReadingFields)
{
    const QString text = u"0000000010050 12x 010170010169310299  "_qs;
    const orv::CnabLine line(text);
    EXPECT_EQ(line.amount(1, 13), 1005000);   // 100.50
    EXPECT_EQ(line.integer(14, 16), 12);      // leading blanks are allowed
    EXPECT_EQ(failure([&] { line.integer(15, 17); }), u"'12x' is not a valid integer value"_qs);
    EXPECT_EQ(line.integerOr(15, 17, 7), 7);
    EXPECT_EQ(failure([&] { line.amount(15, 17); }), u"'12x' is not a valid floating point value"_qs);
    EXPECT_EQ(line.amount(37, 38), 0);        // an amount the bank left blank is zero
    EXPECT_EQ(line.trimmedInteger(37, 38), 0);    // so is a header's number
    // A code is never left blank: a blank one is no number.
    EXPECT_EQ(failure([&] { line.integer(37, 38); }), u"'  ' is not a valid integer value"_qs);
    EXPECT_EQ(line.ddmmyy(19), orv::cnab::encodeDate(1970, 1, 1));    // years above 69 are 19yy
    EXPECT_EQ(line.ddmmyy(25), orv::cnab::encodeDate(2069, 1, 1));
    EXPECT_EQ(line.ddmmyy(25, true), orv::cnab::encodeDate(2069, 1, 1));
    EXPECT_EQ(line.ddmmyy(19, true), orv::cnab::encodeDate(2070, 1, 1));
    EXPECT_EQ(failure([&] { line.ddmmyy(31); }), u"Invalid argument to date encode"_qs);
    EXPECT_TRUE(line.isBlank(37, 38));
    EXPECT_TRUE(line.isBlank(100, 120));   // beyond a short line reads blank
}

// An amount field's digits as cents, as the platform reads a number: blanks around it, a sign,
// any count of leading zeros; a value whose currency would not fit 64 bits, like a character
// that is no digit, fails with the conversion's message.
TEST(CnabValues, AmountFieldsOfEveryShape)
{
    constexpr orv::Currency kFalha = INT64_MIN;
    const struct
    {
        const char16_t *text;
        orv::Currency amount;
    } cases[] = {
        {u"0000000150075", 15007500}, {u"9999999999999", 999999999999900}, {u"0", 0}, {u"7", 700},
        {u"  150", 15000}, {u"150  ", 15000}, {u"+150", 15000}, {u"-150", -15000}, {u"   ", 0},
        {u"99999999999999", 9999999999999900}, {u"922337203685479", 92233720368547900},
        {u"-922337203685479", -92233720368547900}, {u"0000000000000000000000922337203685479", 92233720368547900},
        {u"000000000000000000000", 0}, {u"922337203685480", kFalha}, {u"999999999999999", kFalha},
        {u"1000000000000000000", kFalha}, {u"", kFalha}, {u"00000001500 5", kFalha}, {u"0000000150x75", kFalha},
        {u"/000000150075", kFalha}, {u"000000015007:", kFalha}, {u"-", kFalha}, {u"+", kFalha}, {u"1-5", kFalha},
        {u"\u0660\u0661", kFalha}, {u"12\uFF1034", kFalha},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString falha = failure([&] { orv::cnab::parseCentsAmount(text); });
        if (c.amount == kFalha)
            EXPECT_EQ(falha, QStringLiteral("'%1' is not a valid floating point value").arg(text)) << text.toStdString();
        else
            EXPECT_EQ(falha.isEmpty() ? orv::cnab::parseCentsAmount(text) : kFalha, c.amount) << text.toStdString();
    }
}

TEST(CnabValues, DatesYearFirstAndDatesOfZeros)
{
    const QString text = u"20240229000000      290224"_qs;
    const orv::CnabLine line(text);
    EXPECT_EQ(line.yyyymmdd(1), orv::cnab::encodeDate(2024, 2, 29));
    EXPECT_EQ(line.yyyymmddOuZero(1), orv::cnab::encodeDate(2024, 2, 29));
    EXPECT_EQ(line.yyyymmddOuZero(9), 0);    // zeros, then blanks
    EXPECT_EQ(line.ddmmyyOuZero(9), 0);      // zeros and blanks
    EXPECT_EQ(line.ddmmyyOuZero(15), 0);     // blanks
    EXPECT_EQ(line.ddmmyyOuZero(21), orv::cnab::encodeDate(2024, 2, 29));
    EXPECT_EQ(line.ddmmyyyyOuZero(9), 0);
    EXPECT_EQ(failure([&] { line.yyyymmdd(7); }), u"Invalid argument to date encode"_qs);
    EXPECT_EQ(failure([&] { line.yyyymmddOuZero(7); }), u"Invalid argument to date encode"_qs);

    // A date with two bad parts names the first of the field, day or year as it begins.
    const QString bad = u"AB03CDEF ABCDXY11"_qs;
    const orv::CnabLine badLine(bad);
    EXPECT_EQ(failure([&] { badLine.ddmmyyyy(1); }), u"'AB' is not a valid integer value"_qs);
    EXPECT_EQ(failure([&] { badLine.yyyymmdd(10); }), u"'ABCD' is not a valid integer value"_qs);
}

// A date the bank left blank reads as none, but where every line carries one (a detail's
// occurrence date) it fails as any text that is no date; so does a date blank in part.
TEST(CnabValues, BlankDates)
{
    const QString text = u"        290224  0324"_qs;
    const orv::CnabLine line(text);
    const orv::CnabLine exigindo = line.exigindoData();
    const QString blank2 = u"'  ' is not a valid integer value"_qs;
    const struct
    {
        const char *nome;
        std::function<orv::DateTime(const orv::CnabLine &)> ler;
        QString falha;   // read with a date asked for
    } casos[] = {
        {"ddmmyy", [](const orv::CnabLine &l) { return l.ddmmyy(1); }, blank2},
        {"ddmmyyyy", [](const orv::CnabLine &l) { return l.ddmmyyyy(1); }, blank2},
        {"yyyymmdd", [](const orv::CnabLine &l) { return l.yyyymmdd(1); }, u"'    ' is not a valid integer value"_qs},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(c.ler(line), 0) << c.nome;
        EXPECT_EQ(failure([&] { c.ler(exigindo); }), c.falha) << c.nome;
    }
    EXPECT_EQ(exigindo.ddmmyy(9), orv::cnab::encodeDate(2024, 2, 29));
    EXPECT_EQ(failure([&] { line.ddmmyy(15); }), blank2);   // "  0324": no day
    EXPECT_EQ(failure([&] { line.ddmmyyyy(13); }), blank2);  // "24  0324"
    EXPECT_EQ(exigindo.ddmmyyOuZero(1), 0);                  // "zeros or blank" stays what it says
}

// A date of zeros reads as none; any other reads as the date it is, with its own century rule.
TEST(CnabValues, DatesOfZerosOtherwiseTheirDates)
{
    const QString text = u"010170 29022024 20240229 0000000"_qs;
    const orv::CnabLine line(text);
    using orv::cnab::encodeDate;
    const struct
    {
        const char *nome;
        orv::DateTime lida;
        orv::DateTime esperada;
    } casos[] = {
        {"ddmmyy", line.ddmmyyOuZero(1), encodeDate(1970, 1, 1)},
        {"ddmmyy, always twenty", line.ddmmyyOuZero(1, true), encodeDate(2070, 1, 1)},
        {"ddmmyyyy", line.ddmmyyyyOuZero(8), encodeDate(2024, 2, 29)},
        {"yyyymmdd", line.yyyymmddOuZero(17), encodeDate(2024, 2, 29)},
        {"ddmmyy of zeros", line.ddmmyyOuZero(26), 0},
        {"zeros cut by the line's end", line.ddmmyyyyOuZero(26), 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.lida, c.esperada) << c.nome;
}

// A line keeps a view of its text, so it cannot be made from a temporary one.
static_assert(!std::is_constructible_v<orv::CnabLine, QString &&>);
static_assert(std::is_constructible_v<orv::CnabLine, const QString &>);

TEST(CnabValues, CachedTextsAreEachLinesOwn)
{
    // Lines of one file read through one cache: every text is its own line's, and a text
    // repeated from an earlier line shares that line's string.
    orv::CnabTextCache cache;
    const QString lines[] = {u"AB  X"_qs, u"AB  Y"_qs, u"CD  X"_qs, u"AB"_qs};
    const struct
    {
        QString text;
        QString trimmed;
        QString last;
    } expected[] = {
        {u"AB  "_qs, u"AB"_qs, u"X"_qs},
        {u"AB  "_qs, u"AB"_qs, u"Y"_qs},
        {u"CD  "_qs, u"CD"_qs, u"X"_qs},
        {u"AB"_qs, u"AB"_qs, QString()},   // a short line: the missing part reads empty
    };
    QString previous;
    for (int i = 0; i < 4; ++i) {
        const orv::CnabLine line(lines[i], &cache);
        const QString text = line.text(1, 4);
        EXPECT_EQ(text, expected[i].text) << i;
        EXPECT_EQ(line.trimmed(1, 4), expected[i].trimmed) << i;
        EXPECT_EQ(line.text(5, 5), expected[i].last) << i;
        if (i == 1) {
            EXPECT_EQ(text.constData(), previous.constData());   // shared, not copied
        }
        previous = text;
    }
}

// A field whose text changes on every line stops being compared; its texts stay right, and
// the repeated fields beside it keep sharing.
TEST(CnabValues, CachedTextsOfFieldsThatKeepChanging)
{
    orv::CnabTextCache cache;
    QString firstCity;
    for (int i = 0; i < 12; ++i) {
        const QString text = QStringLiteral("%1SAO PAULO").arg(i % 10 == 9 ? 8 : i, 4, 10, QLatin1Char('0'));
        const orv::CnabLine line(text, &cache);
        EXPECT_EQ(line.text(1, 4), text.left(4)) << i;
        const QString city = line.text(5, 13);
        EXPECT_EQ(city, u"SAO PAULO"_qs);
        if (i == 0)
            firstCity = city;
        EXPECT_EQ(city.constData(), firstCity.constData()) << i;
    }
}

TEST(CnabValues, Amounts)
{
    EXPECT_EQ(orv::cnab::formatBrazilian(12345600), u"1.234,56"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(1234567890000), u"123.456.789,00"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(500), u"0,05"_qs);
    // A printed amount rounds half away from zero, unlike the cents written in a field.
    EXPECT_EQ(orv::cnab::formatBrazilian(1250), u"0,13"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(12345650), u"1.234,57"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(12345649), u"1.234,56"_qs);
    EXPECT_EQ(orv::cnab::formatBrazilian(-1250), u"-0,13"_qs);
    EXPECT_EQ(orv::cnab::productRounded(10000000, 330), 33);   // 1000 × 0.033
    EXPECT_EQ(orv::cnab::productRounded(10000000, 20000), 2000);

    // Whole cents, half to even, the same either side of zero.
    const struct
    {
        orv::Currency amount;
        std::int64_t cents;
    } cents[] = {
        {149, 1}, {150, 2}, {151, 2}, {250, 2}, {350, 4}, {12345600, 123456},
        {-149, -1}, {-150, -2}, {-250, -2}, {-350, -4}, {INT64_MIN, -92233720368547758},
    };
    for (const auto &c : cents)
        EXPECT_EQ(orv::cnab::toCents(c.amount), c.cents) << c.amount;
}

} // namespace
