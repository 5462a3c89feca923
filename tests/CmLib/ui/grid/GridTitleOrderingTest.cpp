/*
 * Clicks column titles through the ordering object and reads back what changed: the result flags,
 * the sign of a column, the selected titles and the order of the rows. The fixture extends a small
 * table of cities with a calculated field and binds columns to it. The ordering object keeps
 * direction and selection from one click to the next, so the steps inside a test depend on their
 * order.
 */
#include "tests/CmLib/ui/grid/Cities.h"

#include "CmLib/ui/grid/GridTitleOrdering.h"

namespace {

using Sign = orv::GridTitleOrdering::Sign;

class GridTitleOrdering : public Cities
{
protected:
    void SetUp() override
    {
        Cities::SetUp();
        // The calculated field is added while the table is closed, and the sample rows go in once
        // it is open again.
        cities.close();
        cities.addField(QStringLiteral("ROTULO"), orv::FieldType::String, 40, orv::FieldKind::Calculated);
        cities.OnCalcFields = [this](orv::DataSet *) { field("ROTULO")->setAsString(field("NOME")->asString()); };
        cities.open();
        addSample();
        name = addColumn(QStringLiteral("NOME"));
        state = addColumn(QStringLiteral("UF"));
        label = addColumn(QStringLiteral("ROTULO"));
        empty = addColumn(QString());
        columns.Bind(&cities);
    }

    // Walks the table by its cursor, so the current row is lost and the cursor ends past the last
    // row.
    QStringList names()
    {
        QStringList result;
        for (cities.first(); !cities.eof(); cities.next())
            result << field("NOME")->asString();
        return result;
    }

    orv::GridTitleOrdering ordering;
    TCmColumn *name = nullptr;
    TCmColumn *state = nullptr;
    TCmColumn *label = nullptr;
    TCmColumn *empty = nullptr;
};

TEST_F(GridTitleOrdering, ANewColumnOrdersAscendingAndTheSameOneAgainTheOtherWay)
{
    enum Title { Name, State };
    struct Step {
        Title title;
        bool ascending;
        Sign nameSign;
        Sign stateSign;
    };
    // The direction is not remembered per column: after State has been clicked, Name starts
    // ascending again, whatever it had before.
    const Step steps[] = {
        {Name, true, Sign::Ascending, Sign::None},
        {Name, false, Sign::Descending, Sign::None},
        {Name, true, Sign::Ascending, Sign::None},
        {State, true, Sign::None, Sign::Ascending},
        {Name, true, Sign::Ascending, Sign::None},
    };
    for (const Step &step : steps) {
        const orv::GridTitleOrdering::Click click = ordering.click(step.title == Name ? name : state, true, &cities);
        EXPECT_TRUE(click.handled);
        EXPECT_TRUE(click.ordered);
        EXPECT_EQ(ordering.OrderByAsc(), step.ascending);
        EXPECT_EQ(ordering.sign(name, &cities), step.nameSign);
        EXPECT_EQ(ordering.sign(state, &cities), step.stateSign);
    }
    EXPECT_EQ(names(), QStringList({"Caruaru", "João Pessoa", "Olinda", "Recife"}));
}

TEST_F(GridTitleOrdering, WithoutOrderingAClickOnlySelectsTheTitle)
{
    name->SetCanSelectTitle(true);
    const QStringList before = names();
    EXPECT_FALSE(ordering.click(name, false, &cities).handled);
    EXPECT_EQ(ordering.SelCols(), QStringList({"NOME"}));
    EXPECT_TRUE(ordering.titleSelected(name));
    EXPECT_FALSE(ordering.click(state, false, &cities).handled);  // cannot select its title
    EXPECT_EQ(ordering.SelCols(), QStringList({"NOME"}));
    // A second click on a selected title takes it out of the selection.
    EXPECT_FALSE(ordering.click(name, false, &cities).handled);
    EXPECT_TRUE(ordering.SelCols().isEmpty());
    EXPECT_EQ(names(), before);
    EXPECT_EQ(ordering.sign(name, &cities), Sign::None);
    // A column without field neither selects nor orders.
    empty->SetCanSelectTitle(true);
    // Ordering is allowed in this click, so the missing field alone is what leaves it unhandled.
    EXPECT_FALSE(ordering.click(empty, true, &cities).handled);
    EXPECT_TRUE(ordering.SelCols().isEmpty());
}

TEST_F(GridTitleOrdering, ACalculatedFieldWithoutOriginIsNeverReordered)
{
    const QStringList before = names();
    // The click is taken, yet the rows keep their places: handled and ordered are separate
    // answers.
    const orv::GridTitleOrdering::Click click = ordering.click(label, true, &cities);
    EXPECT_TRUE(click.handled);
    EXPECT_FALSE(click.ordered);
    EXPECT_EQ(names(), before);
    // A memory table orders any field it has, so its sign is not the flat one.
    EXPECT_EQ(ordering.sign(label, &cities), Sign::Ascending);
}

} // namespace
