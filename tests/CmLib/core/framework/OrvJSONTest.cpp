/*
 * Exercises TOrvJSON, which maps an object's declared properties to JSON text and back. Each test
 * builds a small object, creates a mapper on it, then either reads ToJSON or calls SetJSON and
 * looks at the object's fields. The two directions are not symmetric: several kinds are written
 * but not filled, and an absent member resets its property instead of leaving it alone. The
 * classes below exist to give the mapper one property of each kind, with currency and dates kept
 * apart in Sale.
 */
#include "CmLib/core/framework/Collection.h"
#include "CmLib/core/framework/OrvJSON.h"
#include "CmLib/core/framework/OrvJSONStringArray.h"
#include "CmLib/core/framework/PropertyTypes.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

namespace {

struct Point
{
    Q_GADGET
    Q_PROPERTY(int X MEMBER X)
    Q_PROPERTY(QString Label MEMBER Label)

public:
    // The setter that moc generates for a MEMBER property compares the old value with the new one,
    // so Record's Where property needs Point to have equality.
    bool operator==(const Point &) const = default;

    int X = 0;
    QString Label;
};

class Line : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(QString Text MEMBER Text)

public:
    int Number = 0;
    QString Text;
};

// Gives the mapper a typed list: filling it from an array has to create a Line for each element.
class Lines : public orv::CollectionOf<Line>
{
};

class Record : public QObject
{
    Q_OBJECT

public:
    enum Color { Red, Green, Blue };
    Q_ENUM(Color)
    enum Option { First = 1, Second = 2 };
    Q_DECLARE_FLAGS(Options, Option)
    Q_FLAG(Options)

private:
    // The property is called _Name but its JSON key is "Name", in both directions. The accessors
    // of Choices are there because it is the one property not bound straight to a member.
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(QString _Name MEMBER Name)
    Q_PROPERTY(bool Active MEMBER Active)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(Color Shade MEMBER Shade)
    Q_PROPERTY(QChar Letter MEMBER Letter)
    Q_PROPERTY(Options Choices READ choices WRITE setChoices)
    Q_PROPERTY(QStringList Words MEMBER Words)
    Q_PROPERTY(Point Where MEMBER Where)
    Q_PROPERTY(Line *Child MEMBER Child)
    Q_PROPERTY(Line *Nobody MEMBER Nobody)
    Q_PROPERTY(TOrvJSONStringArray *Tags MEMBER Tags)
    Q_PROPERTY(orv::Collection *Rows MEMBER Rows)

public:
    // Child is parented here so that it is deleted with the record, while Rows only points at the
    // rows member and must never be deleted. Nobody stays null on purpose, to show what the mapper
    // does with an empty object pointer.
    Record()
    {
        Child = new Line;
        Child->setParent(this);
        Tags = new TOrvJSONStringArray(this);
        Rows = &rows;
    }

    Options choices() const { return Choices; }
    void setChoices(Options options) { Choices = options; }

    int Count = 0;
    qint64 Big = 0;
    QString Name;
    bool Active = false;
    double Ratio = 0;
    Color Shade = Red;
    QChar Letter;
    Options Choices;
    QStringList Words;
    Point Where;
    Line *Child = nullptr;
    Line *Nobody = nullptr;
    TOrvJSONStringArray *Tags = nullptr;
    orv::Collection *Rows = nullptr;
    Lines rows;
};

// A record with the two number kinds the meta-object system cannot tell apart by itself.
class Sale : public QObject
{
    Q_OBJECT
    Q_PROPERTY(orv::DateTimeProperty When MEMBER When)
    Q_PROPERTY(orv::CurrencyProperty Price MEMBER Price)

public:
    orv::DateTimeProperty When;
    orv::CurrencyProperty Price;
};

// Expected dates are built in UTC and then turned into local time, so the tests hold in whatever
// time zone the machine runs.
TDateTime localFromUtc(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return orv::toDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC).toLocalTime());
}

// Text that is not a JSON object comes back as an empty object. Comparing parsed objects also
// keeps the tests independent of key order and spacing.
QJsonObject parseObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

TEST(OrvJSON, RendersEveryPropertyKindAsItsJsonForm)
{
    Record record;
    record.Count = 7;
    // Too large for 32 bits, so a value cut to int on the way would show.
    record.Big = 9000000000;
    record.Name = QStringLiteral("Ação");
    record.Active = true;
    record.Ratio = 2.5;
    record.Shade = Record::Blue;
    record.Letter = u'x';
    record.Choices = Record::First;
    record.Words = {"w"};
    record.Where.X = 3;
    record.Where.Label = "p";
    record.Child->Number = 1;
    record.Tags->SetCount(2);
    record.Tags->SetItem(0, "a");
    record.Tags->SetItem(1, "b");

    // The false leaves ownership with the caller. It is needed here because the record lives on
    // the stack and must not be deleted by the mapper.
    auto json = orv::create<TOrvJSON>(nullptr, &record, false);
    json->SetIndent(false);
    const QString text = json->ToJSON();
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Ação"))); // not escaped

    // What is left out matters as much as what is listed: Choices, Words and the null Nobody
    // produce no key at all. Letter is written as an empty string although it holds 'x', and Shade
    // goes out as the enumerator's name, not its number.
    const QJsonObject expected{
        {"Count", 7},
        {"Big", qint64(9000000000)},
        {"Name", QStringLiteral("Ação")},
        {"Active", true},
        {"Ratio", 2.5},
        {"Shade", "Blue"},
        {"Letter", ""},
        {"Where", QJsonObject{{"X", 3}, {"Label", "p"}}},
        {"Child", QJsonObject{{"Number", 1}, {"Text", ""}}},
        {"Tags", QJsonArray{"a", "b"}},
        {"Rows", QJsonArray{}},
    };
    EXPECT_EQ(parseObject(text), expected) << text.toStdString();

    // Indentation may change only the white space, so the parsed result has to equal the same
    // expected object.
    json->SetIndent(true);
    EXPECT_TRUE(json->ToJSON().contains(u'\n'));
    EXPECT_EQ(parseObject(json->ToJSON()), expected);
}

TEST(OrvJSON, FillsFromMembersAndDefaultsAbsentOnes)
{
    Record record;
    // These starting values differ from the defaults, so that a property reset by an absent key
    // can be told from one that SetJSON never touched.
    record.Count = 5;
    record.Active = true;
    record.Shade = Record::Green;
    record.Letter = u'k';
    record.Tags->SetCount(1);
    record.Child->Text = "antes";

    auto json = orv::create<TOrvJSON>(nullptr, &record, false);
    const QString text = QStringLiteral(R"({"Big": 12, "Name": "Zé", "Ratio": 0.25, "Shade": "Blue",
        "Where": {"X": 4}, "Child": {"Number": 9}, "Tags": ["x", "y", "z"],
        "Rows": [{"Number": 1, "Text": "um"}, {"Number": 2}]})");
    json->SetJSON(text);

    // GetJSON hands back the text as it was given, not a new rendering of the object.
    EXPECT_EQ(json->GetJSON(), text);
    EXPECT_EQ(record.Count, 0); // absent
    EXPECT_FALSE(record.Active);
    EXPECT_EQ(record.Big, 12);
    EXPECT_EQ(record.Name, QStringLiteral("Zé")); // read from the key without "_"
    EXPECT_EQ(record.Ratio, 0.25);
    // The text says "Blue", yet the Green set beforehand stays. Letter likewise keeps its 'k',
    // although its key is absent and other absent members are reset.
    EXPECT_EQ(record.Shade, Record::Green); // enumerations are not read
    EXPECT_EQ(record.Letter, u'k');
    EXPECT_EQ(record.Where.X, 4);
    EXPECT_EQ(record.Child->Number, 9);
    EXPECT_EQ(record.Child->Text, ""); // absent inside the nested object
    // Three tags were given but the single entry from before remains. Collections such as Rows do
    // get filled from an array, so this rule is about TOrvJSONStringArray.
    EXPECT_EQ(record.Tags->GetCount(), 1); // arrays are not read back
    ASSERT_EQ(record.rows.count(), 2);
    EXPECT_EQ(record.rows.at(0)->Text, "um");
    EXPECT_EQ(record.rows.at(1)->Number, 2);
}

TEST(OrvJSON, CollectionsRenderAndFillAsArrays)
{
    Lines lines;
    auto json = orv::create<TOrvJSON>(nullptr, &lines, false);
    json->SetIndent(false);
    EXPECT_EQ(json->ToJSON(), "[]");

    json->SetJSON(R"([{"Number":1,"Text":"a"},{"Number":2,"Text":"b"}])");
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.at(1)->Text, "b");
    EXPECT_EQ(QJsonDocument::fromJson(json->ToJSON().toUtf8()).array(),
              (QJsonArray{QJsonObject{{"Number", 1}, {"Text", "a"}}, QJsonObject{{"Number", 2}, {"Text", "b"}}}));

    // Text that cannot be parsed leaves the two items in place, but GetJSON still returns it. The
    // stored text therefore does not prove that the object was filled from it.
    json->SetJSON("no json");   // not JSON: nothing changes
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(json->GetJSON(), "no json");
    json->SetJSON(R"({"a":1})"); // JSON but no array: emptied
    EXPECT_EQ(lines.count(), 0);
    // The previous step emptied the list, so one item is added to give "[]" something to remove.
    lines.addItem();
    json->SetJSON("[]");
    EXPECT_EQ(lines.count(), 0);
}

TEST(OrvJSON, MapsAGadgetAndOwnsAnInstanceWhenAsked)
{
    Point point;
    auto json = orv::create<TOrvJSON>(nullptr, &point);
    json->SetJSON(R"({"X": 8, "Label": "ponto"})");
    EXPECT_EQ(point.X, 8);
    EXPECT_EQ(point.Label, "ponto");
    EXPECT_EQ(parseObject(json->ToJSON()), (QJsonObject{{"X", 8}, {"Label", "ponto"}}));

    QPointer<Line> line = new Line;
    // With true as the last argument the mapper owns the object: destroying the mapper deletes the
    // Line, and the QPointer turns null.
    orv::create<TOrvJSON>(nullptr, line.data(), true).reset();
    EXPECT_TRUE(line.isNull());
}

#include "OrvJSONTest.moc"

TEST(OrvJSON, CurrencyAmountsGoOutAsNumbersAndComeBackAsAmounts)
{
    Sale sale;
    // The amount is an integer count of ten-thousandths, so 12345678 has to appear in JSON as
    // 1234.5678.
    sale.Price.tenThousandths = 12345678;   // 1.234,5678
    auto json = orv::create<TOrvJSON>(nullptr, &sale, false);
    EXPECT_EQ(parseObject(json->ToJSON()).value("Price"), QJsonValue(1234.5678));

    struct Case { const char *member; qint64 amount; };
    // 19.99 has no exact binary form, so expecting exactly 199900 catches a conversion that loses
    // the last unit. A quoted number is accepted like a bare one, and null gives 0.
    const Case cases[] = {{"0.1", 1000}, {"19.99", 199900}, {"-2.5", -25000}, {"\"7.25\"", 72500}, {"null", 0}};
    for (const Case &c : cases) {
        json->SetJSON(QStringLiteral(R"({"Price": %1})").arg(QLatin1StringView(c.member)));
        EXPECT_EQ(sale.Price.tenThousandths, c.amount) << c.member;
    }
}

TEST(OrvJSON, DatesAreFilledFromIsoTextMillisecondsOrRegionalText)
{
    Sale sale;
    auto json = orv::create<TOrvJSON>(nullptr, &sale, false);
    struct Case { const char *member; TDateTime value; };
    // An offset is applied before the change to local time: 10:20:30.250 at -03:00 is 13:20:30.250
    // UTC. A date alone counts as midnight UTC in ISO form, but as local midnight in the regional
    // form, where 05/03 is 5 March.
    const Case cases[] = {
        // ISO 8601 is UTC unless it says otherwise, and becomes local time.
        {R"("2024-03-05T13:20:30Z")", localFromUtc(2024, 3, 5, 13, 20, 30)},
        {R"(" 2024-03-05T13:20:30 ")", localFromUtc(2024, 3, 5, 13, 20, 30)},
        {R"("2024-03-05T10:20:30.250-03:00")", localFromUtc(2024, 3, 5, 13, 20, 30, 250)},
        {R"("2024-03-05")", localFromUtc(2024, 3, 5, 0, 0, 0)},
        // A whole number counts milliseconds since 1970 in UTC, as text or as a number.
        {R"("1709644830000")", localFromUtc(2024, 3, 5, 13, 20, 30)},
        {"1709644830000", localFromUtc(2024, 3, 5, 13, 20, 30)},
        // Otherwise the regional form, as the user reads it.
        {R"("05/03/2024 10:20")", orv::encodeDate(2024, 3, 5) + orv::encodeTime(10, 20, 0)},
        {R"("05/03/2024")", orv::encodeDate(2024, 3, 5)},
        // Nothing, or nothing that is a date, is 0.
        {R"("")", 0}, {R"("   ")", 0}, {R"("amanhã")", 0}, {"null", 0},
    };
    for (const Case &c : cases) {
        // Starts from a value that no case expects, so a result of 0 must come from the fill and
        // not from the case before.
        sale.When.value = 123;
        json->SetJSON(QStringLiteral(R"({"When": %1})").arg(QString::fromUtf8(c.member)));
        EXPECT_DOUBLE_EQ(sale.When.value, c.value) << c.member;
    }
    json->SetJSON("{}");   // absent: 0, like every other kind
    EXPECT_EQ(sale.When.value, 0);

    // Written as the day count (which the filling rules do not read back).
    sale.When.value = 45356.5;
    // A date does not survive a round trip: it goes out as a number of days, while a whole number
    // coming in is taken as milliseconds.
    EXPECT_EQ(parseObject(json->ToJSON()).value("When"), QJsonValue(45356.5));
}
