/*
 * Checks the date edit at two levels. The first three tests call the format object directly,
 * turning display and storage texts into dates and back without a widget. The others drive the
 * edit with keys: a window is activated, the edit is entered with its text selected, digits are
 * typed, and the focus moves to a second edit. That move makes the edit take the typed text, so
 * dates and fields are checked after it. Bound cases add a client table and compare what the edit
 * shows with what the field holds.
 */
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/edits/CmSpockDate.h"
#include "CmLib/ui/edits/SpockDateFormat.h"
#include "CmLib/ui/edits/SpockSurface.h"
#include "platform/rtl/Exception.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using orv::test::activate;
using orv::test::settle;
using orv::test::type;
using orv::ui::SpockDateFormat;

namespace {

// A fixed reference day, so that the completed dates don't move with the clock. It supplies month
// 3 for a blank month and year 2024 for a blank year.
const QDate Today(2024, 3, 31);

// Turns "no value" into an invalid QDate. Two invalid dates compare equal, so one EXPECT_EQ covers
// both the parsed texts and the refused ones.
QDate dateOf(const std::optional<TDateTime> &value)
{
    return value ? orv::toQDate(*value) : QDate();
}

SpockDateFormat displayFormat(TOrvDateDisplayFormat format)
{
    SpockDateFormat f;
    f.DisplayFormat = format;
    return f;
}

// A day or year of 0 means no default: a stored text that lacks that part then gives no date.
SpockDateFormat storageFormat(TOrvDateStorageFormat format, std::uint8_t day = 0, std::int16_t year = 0)
{
    SpockDateFormat f;
    f.StorageFormat = format;
    f.DefaultDay = day;
    f.DefaultYear = year;
    return f;
}

// A date edit and another edit to move to.
struct DateWindow
{
    DateWindow()
    {
        date.setObjectName(QStringLiteral("edtData"));
        other.move(0, 40);
    }
    // Selects everything so that the next typed text replaces the old one. The focus arrives only
    // in an active window, so the tests call activate first.
    void enter()
    {
        date.setFocus();
        date.Surface()->selectAll();
    }
    void leave() { other.setFocus(Qt::TabFocusReason); }
    // Reads what the line edit displays, mask blanks included. The cast is unchecked and relies on
    // the surface's widget being a QLineEdit.
    QString shown() const { return static_cast<QLineEdit *>(date.Surface()->widget())->displayText(); }

    // Declared before the edits so that it is destroyed after them. They are its children but also
    // members; if the window went first, it would delete them itself.
    QWidget window;
    TCmSpockDate date{&window};
    TCmSpockDate other{&window};
};

} // namespace

// A two-digit year up to the pivot falls in the 2000s and one above it in the 1900s: with pivot
// 44, 44 gives 2044 and 45 gives 1945. With BaseYear 80, 79 gives 2079 and 81 gives 1981.
TEST(SpockDateFormatTest, TypedTextsAreCompletedFromTheDefaultsAndThePivot)
{
    struct Case
    {
        SpockDateFormat format;
        QString text;
        QDate date;   // invalid: no date
    };
    const SpockDateFormat dmy;
    SpockDateFormat june = dmy;
    june.DefaultMonth = 6;
    SpockDateFormat pivot80 = dmy;
    pivot80.BaseYear = 80;
    // Texts keep the full width of their form, with blanks for digits not typed. "04/24  " has the
    // seven characters of month and year and is read, while "04/24" has five and gives no date.
    const Case cases[] = {
        // In 2024 the pivot is 44.
        {dmy, QStringLiteral("01/02/45  "), QDate(1945, 2, 1)},
        {dmy, QStringLiteral("01/02/44  "), QDate(2044, 2, 1)},
        {dmy, QStringLiteral("01/02/09  "), QDate(2009, 2, 1)},
        {dmy, QStringLiteral("01/02/123 "), QDate(2123, 2, 1)},
        {dmy, QStringLiteral("01/02/950 "), QDate(1950, 2, 1)},
        {dmy, QStringLiteral("01/02/    "), QDate(2024, 2, 1)},
        {pivot80, QStringLiteral("01/02/79  "), QDate(2079, 2, 1)},
        {pivot80, QStringLiteral("01/02/81  "), QDate(1981, 2, 1)},
        // A month 0 or blank is the default month; a blank day is no date.
        {dmy, QStringLiteral("15/00/2024"), QDate(2024, 3, 15)},
        {dmy, QStringLiteral("15/  /2024"), QDate(2024, 3, 15)},
        {june, QStringLiteral("15/  /2024"), QDate(2024, 6, 15)},
        {dmy, QStringLiteral("  /02/2024"), QDate()},
        {dmy, QStringLiteral("31/02/2024"), QDate()},
        {dmy, QStringLiteral("15/01/202"), QDate()},   // shorter than the format
        // Month and year: the first of the month, so that a 30-day month reads on the 31st.
        {displayFormat(dfMMAAAA), QStringLiteral("04/2024"), QDate(2024, 4, 1)},
        {displayFormat(dfMMAAAA), QStringLiteral("04/24  "), QDate(2024, 4, 1)},
        {displayFormat(dfMMAAAA), QStringLiteral("04/24"), QDate()},
        {displayFormat(dfDDMM), QStringLiteral("15/02"), QDate(2024, 2, 15)},
        {displayFormat(dfDDMM), QStringLiteral("31/04"), QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dateOf(c.format.ParseDisplay(c.text, Today)), c.date) << c.text.toStdString();
    // The pivot lies twenty years past the given year and keeps two digits: 2024 gives 2044, so
    // 44, and 2085 gives 2105, so 5.
    EXPECT_EQ(dmy.Pivot(QDate(2024, 1, 1)), 44);
    EXPECT_EQ(dmy.Pivot(QDate(2085, 1, 1)), 5);
}

// ParseStorage is given no current day, so a part the format lacks can come only from DefaultDay
// or DefaultYear.
TEST(SpockDateFormatTest, StoredTextsReadByTheirFormatWithTheRawDefaults)
{
    struct Case
    {
        SpockDateFormat format;
        QString text;
        QDate date;
    };
    // "20241315" has the right length but month 13. It gives no date and no exception; the
    // exception is for a wrong length, checked below.
    const Case cases[] = {
        {storageFormat(sfAAAAMMDD), QStringLiteral("20240115"), QDate(2024, 1, 15)},
        {storageFormat(sfAAAAMMDD), QStringLiteral("20241315"), QDate()},
        {storageFormat(sfAAAAMM), QStringLiteral("202401"), QDate()},   // no default day
        {storageFormat(sfAAAAMM, 1), QStringLiteral("202401"), QDate(2024, 1, 1)},
        {storageFormat(sfMMDD), QStringLiteral("0115"), QDate()},       // no default year
        {storageFormat(sfMMDD, 0, 2024), QStringLiteral("0115"), QDate(2024, 1, 15)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dateOf(c.format.ParseStorage(c.text)), c.date) << c.text.toStdString();

    const std::pair<TOrvDateStorageFormat, const char *> shortTexts[] = {
        {sfAAAAMMDD, "Invalid string size for \"AAAAMMDD\" date storage format"},
        {sfAAAAMM, "Invalid string size for \"AAAAMM\" date storage format"},
        {sfMMDD, "Invalid string size for \"MMDD\" date storage format"},
    };
    // "202" has three characters, one fewer than the shortest form, MMDD, so the same text is too
    // short for all three formats.
    for (const auto &[format, message] : shortTexts) {
        try {
            storageFormat(format).ParseStorage(QStringLiteral("202"));
            // Reached only when nothing was thrown. ADD_FAILURE lets the loop go on to the other
            // formats, where FAIL would end the test.
            ADD_FAILURE() << message;
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(SpockDateFormatTest, DatesAreWrittenInTheDisplayAndStorageForms)
{
    const TDateTime day = orv::encodeDate(2024, 1, 15);
    const std::tuple<TOrvDateDisplayFormat, QString, QString> displays[] = {
        {dfDDMMAAAA, QStringLiteral("15/01/2024"), QStringLiteral("  /  /    ")},
        {dfMMAAAA, QStringLiteral("01/2024"), QStringLiteral("  /    ")},
        {dfDDMM, QStringLiteral("15/01"), QStringLiteral("  /  ")},
    };
    for (const auto &[format, shown, blank] : displays) {
        // FormatDisplay takes the null flag, the value and whether the edit has the focus. The
        // null flag wins: the same day is passed with it and doesn't show.
        const SpockDateFormat f = displayFormat(format);
        EXPECT_EQ(f.FormatDisplay(false, day, false), shown);
        EXPECT_EQ(f.FormatDisplay(true, day, true), blank);   // blank while focused
        EXPECT_EQ(f.FormatDisplay(true, day, false), QString());
    }
    const std::tuple<TOrvDateStorageFormat, QString> storages[] = {
        {sfAAAAMMDD, QStringLiteral("20240115")}, {sfAAAAMM, QStringLiteral("202401")}, {sfMMDD, QStringLiteral("0115")},
    };
    for (const auto &[format, stored] : storages) {
        EXPECT_EQ(storageFormat(format).FormatStorage(false, day), stored);
        // A null date is stored as blanks of the format's own width, 8, 6 or 4, so the stored
        // length is the same with or without a date.
        EXPECT_EQ(storageFormat(format).FormatStorage(true, day), QString(stored.size(), u' '));
    }
    // With ZeroEmpty a value of 0 counts as empty even when the null flag is off. NullEmpty then
    // decides how empty looks out of the focus: no text at all, or the blank mask.
    SpockDateFormat zero;
    zero.ZeroEmpty = true;
    EXPECT_EQ(zero.FormatDisplay(false, 0, false), QString());
    zero.NullEmpty = false;
    EXPECT_EQ(zero.FormatDisplay(false, 0, false), QStringLiteral("  /  /    "));
}

TEST(CmSpockDateTest, AnEditOfItsOwnTypesDigitsAndSlashesThroughItsMask)
{
    DateWindow w;
    ASSERT_TRUE(activate(&w.window));
    // Activation may have put the focus in the date edit, which would then show its blank mask, so
    // the focus is moved away before the empty text is checked.
    w.leave();
    EXPECT_EQ(w.shown(), QString());
    w.enter();
    EXPECT_EQ(w.shown(), QStringLiteral("  /  /    "));
    // The letters, the dot and the minus are dropped, and the typed slash adds nothing to the
    // slashes of the mask.
    type(QStringLiteral("15a/.-01x2024"));
    EXPECT_EQ(w.date.Text(), QStringLiteral("15/01/2024"));
    w.leave();
    EXPECT_EQ(w.shown(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(orv::toQDate(w.date.Date()), QDate(2024, 1, 15));

    // A day that does not exist is a blank date.
    w.enter();
    // Becomes 31/02/2024. With no field behind the edit nothing is reported: on leaving, the text
    // is cleared and the value is null.
    type(QStringLiteral("31022024"));
    w.leave();
    EXPECT_EQ(w.shown(), QString());
    EXPECT_EQ(w.date.Date(), 0);
    EXPECT_TRUE(w.date.IsNull());

    w.date.SetDate(orv::encodeDate(2023, 12, 24));
    EXPECT_EQ(w.shown(), QStringLiteral("24/12/2023"));
}

// Unlike the edit without a field, a bound one does not blank a date that does not exist. It
// reports the error, keeps the text for correction and takes the focus back.
TEST(CmSpockDateTest, ABoundDateFieldTakesTypedDatesAndRefusesOnesThatDoNotExist)
{
    orv::test::ClientTable data;
    QStringList errors;
    orv::ui::Application::SetExceptionHandler([&](QObject *, const std::exception &e) { errors << e.what(); });
    DateWindow w;
    w.date.SetDataSource(&data.source);
    w.date.SetDataField(QStringLiteral("NASCIMENTO"));
    EXPECT_EQ(w.date.Text(), QString());
    ASSERT_TRUE(activate(&w.window));
    w.enter();
    // Fills 15/01/24 and leaves two year places blank; the year is completed to 2024 before the
    // field is written.
    type(QStringLiteral("150124"));   // a two-digit year
    w.leave();
    EXPECT_EQ(data.field("NASCIMENTO")->asDate(), QDate(2024, 1, 15));
    EXPECT_EQ(w.shown(), QStringLiteral("15/01/2024"));

    int updateErrors = 0;
    w.date.OnUpdateError = [&](QObject *) { ++updateErrors; };
    w.enter();
    type(QStringLiteral("31022024"));
    w.leave();
    // Comes before the checks on the reported error and on the focus, which has to return from the
    // other edit.
    settle();
    EXPECT_EQ(errors, QStringList{QStringLiteral("'31/02/2024' is not a valid date")});
    EXPECT_EQ(updateErrors, 1);
    EXPECT_EQ(w.date.Text(), QStringLiteral("31/02/2024"));
    EXPECT_EQ(data.field("NASCIMENTO")->asDate(), QDate(2024, 1, 15));
    EXPECT_TRUE(w.date.Surface()->widget()->hasFocus());

    // Emptied, the field is cleared.
    w.date.Surface()->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    w.leave();
    EXPECT_TRUE(data.field("NASCIMENTO")->isNull());
    // The handler refers to this test's errors list, so it is removed before that list goes out of
    // scope.
    orv::ui::Application::SetExceptionHandler({});
}

TEST(CmSpockDateTest, AStringFieldKeepsTheDateInItsStorageForm)
{
    orv::test::ClientTable data;
    // The name is cleared before binding because a text that is no stored date, and shorter than
    // the format, makes SetDataField throw, as the FLAGS field shows below.
    data.table.edit();
    data.field("NOME")->clear();
    data.table.post();
    DateWindow w;
    w.date.SetDataSource(&data.source);
    w.date.SetDataField(QStringLiteral("NOME"));   // null: blank, no size error
    EXPECT_EQ(w.date.Text(), QString());
    ASSERT_TRUE(activate(&w.window));
    w.enter();
    type(QStringLiteral("15012024"));
    w.leave();
    EXPECT_EQ(data.field("NOME")->asString(), QStringLiteral("20240115"));
    EXPECT_EQ(w.shown(), QStringLiteral("15/01/2024"));

    // A stored text shorter than the format cannot be shown.
    TCmSpockDate flags;
    flags.SetDataSource(&data.source);
    EXPECT_THROW(flags.SetDataField(QStringLiteral("FLAGS")), orv::Exception);
}

TEST(CmSpockDateTest, AFieldThatHoldsNoDateIsRefusedAndUnbound)
{
    orv::test::ClientTable data;
    TCmSpockDate date;
    // The error message names the control by its object name, so it is set before the field.
    date.setObjectName(QStringLiteral("edtData"));
    date.SetDataSource(&data.source);
    try {
        date.SetDataField(QStringLiteral("CODIGO"));
        FAIL() << "an integer field was taken";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Invalid field type. Field \"CODIGO\", DataSet \"cdsClientes\" - Control \"edtData\"");
    }
    // The refused name is not kept, so the edit isn't left tied to a field it cannot read.
    EXPECT_EQ(date.DataField(), QString());
}
