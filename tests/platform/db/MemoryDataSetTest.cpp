#include "People.h"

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
    people.sortOnFields(QStringLiteral("NOME"));
    EXPECT_EQ(ids(), QList<int>({4, 5, 6, 3, 2, 1}));
}

TEST_F(Memory, CaseSensitiveSortWhenAsked)
{
    add(1, QStringLiteral("b"), {});
    add(2, QStringLiteral("B"), {});
    add(3, QStringLiteral("a"), {});
    people.sortOnFields(QStringLiteral("NOME"), false);
    EXPECT_EQ(ids(), QList<int>({2, 3, 1}));
}

TEST_F(Memory, OpeningAgainStartsEmpty)
{
    addSample();
    people.close();
    people.open();
    EXPECT_TRUE(people.isEmpty());
    addSample();
    people.emptyTable();
    EXPECT_EQ(people.recordCount(), 0);
    EXPECT_TRUE(people.eof());
}

} // namespace
