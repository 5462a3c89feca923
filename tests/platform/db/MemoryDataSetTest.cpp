/*
 * Checks sorting, adding many rows at once and emptying in the dataset that keeps its rows in
 * memory. Each test fills the People fixture, runs one operation and mostly compares ids(), the
 * record IDs in their shown order, so the place of a row matters as much as its contents.
 */
#include "platform/db/DatabaseError.h"
#include "tests/platform/db/People.h"

namespace {

using Memory = People;

TEST_F(Memory, SortsOnSeveralFieldsIgnoringCase)
{
    addSample();
    add(5, QStringLiteral("bruno"), QStringLiteral("Arcoverde"));
    struct Case {
        const char *fields;
        bool descending;
        QList<int> order;
    };
    // Each case sorts the rows as the previous one left them. Descending turns the comparison
    // round, not the list, so the equal names 2 and 5 keep their order. With the city as second
    // key 5 (Arcoverde) comes before 2 (Olinda).
    const Case cases[] = {
        {"NOME", false, {1, 4, 2, 5, 3}},          // "ana" < "Ana Paula" < "Bruno" = "bruno" (stable) < "Célia"
        {"NOME", true, {3, 2, 5, 4, 1}},
        {"NOME;CIDADE", false, {1, 4, 5, 2, 3}},
        {"CIDADE;ID", false, {5, 4, 2, 1, 3}},
        {"NASC;ID", false, {3, 5, 2, 1, 4}},        // missing dates first
    };
    for (const Case &c : cases) {
        people.sortOnFields(QString::fromLatin1(c.fields), true, c.descending);
        EXPECT_EQ(people.recNo(), 1) << c.fields;
        EXPECT_EQ(ids(), c.order) << c.fields << (c.descending ? " desc" : "");
    }
}

TEST_F(Memory, AccentedNamesSortInTheirLetter)
{
    add(1, QStringLiteral("Zélia"), {});
    add(2, QStringLiteral("Édson"), {});
    add(3, QStringLiteral("bruno"), {});
    add(4, QStringLiteral("Álvaro"), {});
    add(5, QStringLiteral("ana"), {});
    add(6, QStringLiteral("Ângela"), {});
    // Accented letters sort with their base letter: Álvaro, ana, Ângela, and Édson before Zélia.
    // By character code É and Á would follow Z.
    people.sortOnFields(QStringLiteral("NOME"));
    EXPECT_EQ(ids(), QList<int>({4, 5, 6, 3, 2, 1}));
}

TEST_F(Memory, CaseSensitiveSortWhenAsked)
{
    add(1, QStringLiteral("b"), {});
    add(2, QStringLiteral("B"), {});
    add(3, QStringLiteral("a"), {});
    people.sortOnFields(QStringLiteral("NOME"), false);
    // With case respected capitals come first, so "B" stands even before "a".
    EXPECT_EQ(ids(), QList<int>({2, 3, 1}));
}

TEST_F(Memory, RowsAppendedAtOnceAreConvertedFilteredAndToldOnce)
{
    add(1, QStringLiteral("ana"), QStringLiteral("Recife"));
    people.OnFilterRecord = [this](orv::DataSet *, bool &accept) { accept = field("CIDADE")->asString() != u"Olinda"; };
    people.setFiltered(true);
    people.last();
    // Values follow the field order and are converted as if assigned: the text "3" becomes a
    // number and the long name is cut to 20 characters. A short row such as {4} leaves its other
    // fields null. Row 2 is hidden at once, and the cursor stays on record 1.
    people.appendRows({{2, QStringLiteral("Bruno com um nome longo demais"), QStringLiteral("Olinda")},
                       {QStringLiteral("3"), QStringLiteral("Célia"), QStringLiteral("Recife"), QStringLiteral("2001-02-03")},
                       {4}});
    EXPECT_EQ(people.recNo(), 1);
    EXPECT_EQ(ids(), QList<int>({1, 3, 4}));
    people.setFiltered(false);
    people.locate(QStringLiteral("ID"), 2);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Bruno com um nome lo"));
    people.locate(QStringLiteral("ID"), 3);
    EXPECT_EQ(field("NASC")->asDate(), QDate(2001, 2, 3));
    people.locate(QStringLiteral("ID"), 4);
    EXPECT_TRUE(field("NOME")->isNull());

    // A value its field refuses: nothing added.
    EXPECT_THROW(people.appendRows({{5}, {QStringLiteral("x")}}), orv::EDatabaseError);
    // The valid row 5 was not added either: one refused value rejects the whole batch.
    EXPECT_EQ(people.recordCount(), 4);
}

TEST_F(Memory, OpeningAgainStartsEmpty)
{
    addSample();
    people.close();
    people.open();
    EXPECT_TRUE(people.isEmpty());
    addSample();
    // Empties the rows without closing, so the dataset is still open and at its end.
    people.emptyTable();
    EXPECT_EQ(people.recordCount(), 0);
    EXPECT_TRUE(people.eof());
}

} // namespace
