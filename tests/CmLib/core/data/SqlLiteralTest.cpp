/*
 * Turns typed text, field values and procedure arguments into SQL literals and compares the exact
 * text. Input follows the regional settings, day first with a decimal comma, while FormatValueSql
 * writes dates month first and decimals with a point. A value that cannot be read shows a message
 * and throws orv::Abort, so the fixture installs a scripted presenter that records the messages
 * instead of showing them.
 */
#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/SqlLiteral.h"
#include "CmLib/core/framework/Abort.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/QtPrinters.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

#include <gtest/gtest.h>

namespace {

class Literals : public ::testing::Test
{
protected:
    // install() hands back the presenter it replaces, and TearDown puts that one back so later
    // tests are not affected.
    void SetUp() override { previous = orv::MessagePresenter::install(presenter); }
    void TearDown() override { orv::MessagePresenter::install(previous); }

    std::shared_ptr<orv::ScriptedMessagePresenter> presenter = std::make_shared<orv::ScriptedMessagePresenter>();
    std::shared_ptr<orv::MessagePresenter> previous;
};

TEST_F(Literals, ValuesByKind)
{
    struct Case {
        const char *value;
        int kind;
        const char *expected;
    };
    // The kind decides the treatment: 0 is quoted text, 1 an integer, 2 a decimal, 3 a date and 4
    // a time, while the 7 tried here gives 0 whatever the text. Empty text becomes an empty
    // literal for kind 0 but NULL for the numbers. For example, "1/2/23" is 1 February and comes
    // out as '02/01/2023'.
    const Case cases[] = {
        {"abc", 0, "'abc'"},
        {"D'Ávila", 0, "'D''Ávila'"},
        {"", 0, "''"},
        {"42", 1, "42"},
        {"", 1, "NULL"},
        {"1234,5", 2, "1234.5"},
        {"", 2, "NULL"},
        {"31/12/2023", 3, "'12/31/2023'"},
        {"1/2/23", 3, "'02/01/2023'"},
        {"8:5:3", 4, "'08:05:03'"},
        {"23:59", 4, "'23:59:00'"},
        {" 31 / 12 / 2023 ", 3, "'12/31/2023'"},
        {"x", 7, "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatValueSql(QString::fromUtf8(c.value), c.kind), QString::fromUtf8(c.expected)) << c.value;
    // A date typed without its year is in the current year, as the regional conversion reads it.
    EXPECT_EQ(FormatValueSql(QStringLiteral("25/12"), 3),
              QStringLiteral("'12/25/%1'").arg(QDate::currentDate().year()));
    // Valid values, empty ones included, must not raise a message.
    EXPECT_TRUE(presenter->requests().isEmpty());
}

TEST_F(Literals, DatesFollowTheRegionalSettings)
{
    orv::FormatSettings &settings = orv::formatSettings();
    // A copy, not a reference: the settings are global, and the changes below have to be undone
    // for the tests that follow.
    const orv::FormatSettings saved = settings;
    settings.dateSeparator = QLatin1Char('-');
    settings.shortDateFormat = QStringLiteral("yyyy-mm-dd");
    // The input format changes but the literal keeps month, day and year with slashes. Text in the
    // former day-first format is now refused.
    EXPECT_EQ(FormatValueSql(QStringLiteral("2023-12-31"), 3), QStringLiteral("'12/31/2023'"));
    EXPECT_THROW(FormatValueSql(QStringLiteral("31/12/2023"), 3), orv::Abort);
    settings = saved;
}

TEST_F(Literals, BadValuesShowAnErrorAndAbortSilently)
{
    struct Case {
        const char *value;
        int kind;
        const char *message;
    };
    // A point is not accepted as the decimal separator here, and an empty date is an error, unlike
    // an empty number, which gives NULL.
    const Case cases[] = {
        {"4x", 1, "Valor inválido"},
        {"1.5", 2, "Valor inválido"},
        {"", 3, "Data inválida"},
        {"31/02/2023", 3, "Data inválida"},
        {"25:00", 4, "Hora inválida"},
    };
    for (const Case &c : cases) {
        EXPECT_THROW(FormatValueSql(QString::fromUtf8(c.value), c.kind), orv::Abort) << c.value;
        // Stops the test before last() is called on an empty list.
        ASSERT_FALSE(presenter->requests().isEmpty());
        const orv::MessageRequest shown = presenter->requests().last();
        EXPECT_EQ(shown.text, QString::fromUtf8(c.message));
        EXPECT_EQ(shown.icon, orv::MessageIcon::Error);
        EXPECT_EQ(shown.buttons, orv::MessageButtons::Ok);
    }
}

TEST_F(Literals, FieldValuesByFieldType)
{
    orv::MemoryDataSet set;
    set.addField(QStringLiteral("S"), orv::FieldType::String, 20);
    set.addField(QStringLiteral("I"), orv::FieldType::Integer);
    set.addField(QStringLiteral("L"), orv::FieldType::LargeInt);
    set.addField(QStringLiteral("F"), orv::FieldType::Float);
    set.addField(QStringLiteral("D"), orv::FieldType::Date);
    set.addField(QStringLiteral("T"), orv::FieldType::Time);
    set.addField(QStringLiteral("DT"), orv::FieldType::DateTime);
    set.addField(QStringLiteral("B"), orv::FieldType::Blob);
    set.open();
    set.append();
    // The other fields stay null, so their literals below come from the text argument; the field
    // just supplies the type.
    set.fieldByName(QStringLiteral("S"))->setAsString(QStringLiteral("it's"));
    auto f = [&](const char *name) { return set.fieldByName(QString::fromLatin1(name)); };
    // "@" stands for the field's current value, here it's with its quote doubled; other text is
    // used as given.
    EXPECT_EQ(FormatFieldValueSql(f("S"), QStringLiteral("@")), QStringLiteral("'it''s'"));
    EXPECT_EQ(FormatFieldValueSql(f("S"), QStringLiteral("x")), QStringLiteral("'x'"));
    EXPECT_EQ(FormatFieldValueSql(f("I"), QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(FormatFieldValueSql(f("L"), QStringLiteral("9")), QStringLiteral("9"));
    EXPECT_EQ(FormatFieldValueSql(f("F"), QStringLiteral("2,5")), QStringLiteral("2.5"));
    EXPECT_EQ(FormatFieldValueSql(f("D"), QStringLiteral("05/06/2024")), QStringLiteral("'06/05/2024'"));
    EXPECT_EQ(FormatFieldValueSql(f("T"), QStringLiteral("10:11:12")), QStringLiteral("'10:11:12'"));
    EXPECT_EQ(FormatFieldValueSql(f("DT"), QStringLiteral("05/06/2024 10:11:12")), QStringLiteral("'06/05/2024 10:11:12'"));
    EXPECT_EQ(FormatFieldValueSql(f("B"), QStringLiteral("x")), QStringLiteral("0"));
    // A date without a time is completed with midnight, while an hour of 25 is refused with the
    // message for date and time together.
    EXPECT_EQ(FormatFieldValueSql(f("DT"), QStringLiteral("05/06/2024")), QStringLiteral("'06/05/2024 00:00:00'"));
    EXPECT_THROW(FormatFieldValueSql(f("DT"), QStringLiteral("05/06/2024 25:00")), orv::Abort);
    EXPECT_EQ(presenter->requests().last().text, QStringLiteral("Data e hora inválida"));
}

TEST(ExecProc, QuotesEveryArgumentAndDoublesQuotesInside)
{
    // A carriage return separates the procedure name from its arguments. Numbers are quoted too,
    // so 10 becomes '10', and an empty argument list throws.
    EXPECT_EQ(TCmIBSQL::ExecProcText(QStringLiteral("X"), {QStringLiteral("a")}), QStringLiteral("Execute Procedure X\r ('a')"));
    EXPECT_EQ(TCmIBSQL::ExecProcText(QStringLiteral("GETPARAMS"), {QString(), QStringLiteral("JOAO"), 10, QStringLiteral("D'Ávila"), 0}),
              QStringLiteral("Execute Procedure GETPARAMS\r ('', 'JOAO', '10', 'D''Ávila', '0')"));
    EXPECT_THROW(TCmIBSQL::ExecProcText(QStringLiteral("X"), {}), orv::Exception);
    // Dates as the regional text; a moment at midnight shows no time.
    const QDateTime midnight(QDate(2024, 6, 5), QTime(0, 0));
    // Unlike FormatValueSql, arguments keep the day first: 5 June is '05/06/2024'. The time is
    // added when it is not midnight.
    const QDateTime afternoon(QDate(2024, 6, 5), QTime(14, 30, 15));
    EXPECT_EQ(TCmIBSQL::ExecProcText(QStringLiteral("P"), {QDate(2024, 6, 5), midnight, afternoon}),
              QStringLiteral("Execute Procedure P\r ('05/06/2024', '05/06/2024', '05/06/2024 14:30:15')"));
}

} // namespace
