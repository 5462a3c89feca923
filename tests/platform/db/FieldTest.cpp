/*
 * Checks how fields turn text into typed values and back, what they show to controls, and when
 * calculated fields are worked out again. The fixture opens a memory dataset with fields of
 * several types and appends a record, because fields accept values only while a record is being
 * edited. Most tests then work on that unposted record. The expected texts rest on regional
 * settings shared by the whole program, with a decimal comma and day before month, so a test that
 * changes them has to put them back.
 */
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class Fields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fields come before open(), since an open dataset refuses new ones. Their order
        // matters too: C is the ninth, which gives it the zero-based index 8 checked further down.
        set.addField(QStringLiteral("S"), orv::FieldType::String, 5);
        set.addField(QStringLiteral("I"), orv::FieldType::Integer);
        set.addField(QStringLiteral("F"), orv::FieldType::Float);
        set.addField(QStringLiteral("D"), orv::FieldType::Date);
        set.addField(QStringLiteral("DT"), orv::FieldType::DateTime);
        set.addField(QStringLiteral("T"), orv::FieldType::Time);
        set.addField(QStringLiteral("B"), orv::FieldType::Boolean);
        set.addField(QStringLiteral("M"), orv::FieldType::Memo);
        set.addField(QStringLiteral("C"), orv::FieldType::String, 30, orv::FieldKind::Calculated);
        set.open();
        set.append();
    }

    orv::Field *field(const char *name) { return set.fieldByName(QString::fromLatin1(name)); }

    orv::MemoryDataSet set;
};

TEST_F(Fields, TextsInAndOutInTheRegionalFormats)
{
    struct Case {
        const char *field;
        const char *input;
        const char *text;  // asString afterwards
    };
    // The cases run in order on one record, and the last must stay the empty text for I, because
    // the null check after the loop depends on it. A date and time at midnight gives back the date
    // alone.
    const Case cases[] = {
        {"S", "abcdefgh", "abcde"},  // cut to the declared size
        {"I", " 42", "42"},
        {"F", "1234,5", "1234,5"},
        {"F", " 0,25 ", "0,25"},
        {"D", "31/12/2023", "31/12/2023"},
        {"DT", "25/12/2023 08:30:00", "25/12/2023 08:30:00"},
        {"DT", "25/12/2023", "25/12/2023"},
        {"T", "23:59:58", "23:59:58"},
        {"B", "true", "True"},
        {"M", "linha\r\nlinha", "linha\r\nlinha"},
        {"I", "", ""},  // an empty text clears a non-text field
    };
    for (const Case &c : cases) {
        field(c.field)->setAsString(QString::fromUtf8(c.input));
        EXPECT_EQ(field(c.field)->asString(), QString::fromUtf8(c.text)) << c.field << " <- " << c.input;
    }
    EXPECT_TRUE(field("I")->isNull());
}

TEST_F(Fields, DatesFollowTheRegionalSettings)
{
    // A date typed without its year is in the current year, as the regional conversion reads it.
    field("D")->setAsString(QStringLiteral("25/12"));
    EXPECT_EQ(field("D")->asDate(), QDate(QDate::currentDate().year(), 12, 25));
    // Missing seconds count as zero, and the hour comes back with two digits.
    field("T")->setAsString(QStringLiteral("8:05"));
    EXPECT_EQ(field("T")->asString(), QStringLiteral("08:05:00"));

    orv::FormatSettings &settings = orv::formatSettings();
    // A copy, not a reference: the original values are needed after the shared settings have been
    // changed.
    const orv::FormatSettings saved = settings;
    settings.dateSeparator = QLatin1Char('-');
    // In this format "mm" is the month, unlike in Qt's own date formats, where it means minutes.
    settings.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    field("D")->setAsString(QStringLiteral("2023-12-31"));
    field("DT")->setAsString(QStringLiteral("2024-01-02 03:04:05"));
    const QString dateText = field("D")->asString();
    const QString momentText = field("DT")->asString();
    // The refusal is caught and kept as a result, so that it cannot leave the test before the
    // settings are restored and later tests run with the dash format.
    const bool slashRefused = [&] {
        try {
            field("D")->setAsString(QStringLiteral("31/12/2023"));
            return false;
        } catch (const orv::EDatabaseError &) {
            return true;
        }
    }();
    settings = saved;
    EXPECT_EQ(dateText, QStringLiteral("2023-12-31"));
    EXPECT_EQ(momentText, QStringLiteral("2024-01-02 03:04:05"));
    EXPECT_TRUE(slashRefused);
}

TEST_F(Fields, BadTextsAreRefusedAndTheValueKept)
{
    // A known value goes in first, so that the last check can show that "abc" and "1,5" left it
    // alone.
    field("I")->setAsInteger(7);
    // Input is stricter than display: a thousands separator is refused even where it is well
    // placed, as in "1.234,5", and a dot does not serve as the decimal sign. Dates and times must
    // also exist, which rules out 31 February and hour 25.
    const char *bad[][2] = {{"I", "abc"}, {"I", "1,5"}, {"F", "1x"}, {"F", "1.234,5"}, {"F", "0.25"}, {"D", "31/02/2023"}, {"T", "25:00"}, {"B", "talvez"}};
    for (const auto &c : bad)
        EXPECT_THROW(field(c[0])->setAsString(QString::fromUtf8(c[1])), orv::EDatabaseError) << c[0] << " " << c[1];
    EXPECT_EQ(field("I")->asInteger(), 7);
}

TEST_F(Fields, TypedAccessors)
{
    field("F")->setAsCurrency(12345678);  // ten-thousandths
    EXPECT_DOUBLE_EQ(field("F")->asFloat(), 1234.5678);
    EXPECT_EQ(field("F")->asCurrency(), 12345678);
    // 2.5 becomes 2, where rounding half up would give 3.
    field("I")->setAsFloat(2.5);  // whole numbers round half to even
    EXPECT_EQ(field("I")->asInteger(), 2);
    // A date field keeps no time: 10:00 is dropped and the moment reads back as midnight.
    field("D")->setAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    EXPECT_EQ(field("D")->asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(field("D")->asDateTime().time(), QTime(0, 0));
    field("S")->setAsInteger(123);
    EXPECT_EQ(field("S")->asInteger(), 123);
    EXPECT_EQ(field("S")->asString(), QStringLiteral("123"));
}

TEST_F(Fields, DisplayTextThroughOnGetText)
{
    field("D")->setValue(QDate(1899, 12, 30));
    // The zero date shows blank, as lists of the system do.
    field("D")->OnGetText = [](orv::Field *sender, QString &text, bool) {
        text = sender->asDate() == QDate(1899, 12, 30) ? QString() : sender->asDate().toString(QStringLiteral("dd/MM/yyyy"));
    };
    EXPECT_EQ(field("D")->displayText(), QString());
    EXPECT_EQ(field("D")->asString(), QStringLiteral("30/12/1899"));
    field("M")->setAsString(QStringLiteral("texto"));
    // A memo shows a fixed mark instead of its contents.
    EXPECT_EQ(field("M")->displayText(), QStringLiteral("(MEMO)"));
    EXPECT_EQ(field("S")->displayText(), QString());
    field("F")->setAsFloat(1234.5);
    // The comma and dot in the pattern only mark the places of the separators; the regional signs
    // are put in, so 1234.5 shows as "1.234,50". asString() ignores the pattern.
    field("F")->setDisplayFormat(QStringLiteral("#,##0.00"));
    EXPECT_EQ(field("F")->displayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(field("F")->asString(), QStringLiteral("1234,5"));
    // The handler takes over the storing for setText(). It must use setAsString(), as setText()
    // would call it again.
    field("S")->OnSetText = [](orv::Field *sender, const QString &text) { sender->setAsString(text.toUpper()); };
    field("S")->setText(QStringLiteral("abc"));
    EXPECT_EQ(field("S")->text(), QStringLiteral("ABC"));
}

TEST_F(Fields, PropertiesForControls)
{
    // Without a set width a text field uses its declared size, while the others have a width by
    // type. A width set later may exceed the size, as 41 does for a field of 5.
    EXPECT_EQ(field("S")->displayWidth(), 5);
    EXPECT_EQ(field("I")->displayWidth(), 11);
    EXPECT_EQ(field("D")->displayWidth(), 10);
    field("S")->setDisplayWidth(41);
    EXPECT_EQ(field("S")->displayWidth(), 41);
    EXPECT_EQ(field("S")->displayLabel(), QStringLiteral("S"));
    field("S")->setDisplayLabel(QStringLiteral("Nome"));
    EXPECT_EQ(field("S")->displayLabel(), QStringLiteral("Nome"));
    EXPECT_TRUE(field("I")->isValidChar(QLatin1Char('7')));
    EXPECT_FALSE(field("I")->isValidChar(QLatin1Char('a')));
    EXPECT_TRUE(field("F")->isValidChar(QLatin1Char(',')));
    EXPECT_TRUE(field("S")->isValidChar(QChar(0xE7)));
    EXPECT_TRUE(field("S")->canModify());
    EXPECT_FALSE(field("C")->canModify());
    EXPECT_EQ(field("C")->index(), 8);
}

TEST_F(Fields, CalculatedFieldsFollowTheirRecord)
{
    // Drops the fixture's pending record and starts over, so that the handler is in place before
    // the first row exists.
    set.cancel();
    set.close();
    int calculations = 0;
    set.OnCalcFields = [&](orv::DataSet *data) {
        ++calculations;
        // The dataset is in a state of its own while the handler runs, and in it C accepts the
        // value that the last check sees refused from outside.
        EXPECT_EQ(data->state(), orv::DataSetState::CalcFields);
        data->fieldByName(QStringLiteral("C"))->setAsString(
            data->fieldByName(QStringLiteral("S"))->asString() + QLatin1Char('#') + data->fieldByName(QStringLiteral("I"))->asString());
    };
    set.open();
    for (int i = 1; i <= 3; ++i) {
        set.append();
        field("S")->setAsString(QStringLiteral("r%1").arg(i));
        field("I")->setAsInteger(i);
        EXPECT_EQ(field("C")->asString(), QStringLiteral("r%1#%2").arg(i).arg(i));
        set.post();
    }
    set.first();
    EXPECT_EQ(field("C")->asString(), QStringLiteral("r1#1"));
    {
        orv::DataSet::RecordScope scope(&set, 3);
        EXPECT_EQ(field("C")->asString(), QStringLiteral("r3#3"));
    }
    const int before = calculations;
    EXPECT_EQ(field("C")->asString(), QStringLiteral("r1#1"));
    EXPECT_EQ(calculations, before);  // kept with the row until it changes
    set.edit();
    field("I")->setAsInteger(9);
    EXPECT_EQ(field("C")->asString(), QStringLiteral("r1#9"));
    set.post();
    EXPECT_EQ(field("C")->asString(), QStringLiteral("r1#9"));
    EXPECT_THROW(field("C")->setAsString(QStringLiteral("x")), orv::EDatabaseError);
}

} // namespace
