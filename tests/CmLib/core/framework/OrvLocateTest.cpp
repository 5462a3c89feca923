/*
 * Tests the record search of OrvLocateNext and OrvLocatePrior against an in-memory table that
 * implements the LocateCursor interface. The search moves the cursor record by record, reads field
 * texts and remembers its place, and the table counts how often controls were disabled and how
 * often a move was announced. A search starts beside the current record, goes round the end at
 * most once and reports that through its wrapped argument. When nothing matches, the cursor has to
 * be back where it began.
 */
#include "CmLib/core/framework/LocateCursor.h"
#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvLocate.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

namespace {

// A small table with the cursor rules of a dataset: Next on the last record and Prior on the
// first only raise EOF or BOF; First and Last raise them too.
class Table : public orv::LocateCursor
{
public:
    Table(QStringList fields, QList<QStringList> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

    // Clears both end flags, as landing on a real record does. The tests use it to choose the
    // starting row, and gotoBookmark uses it to return to one.
    void moveTo(int row) { m_pos = row; m_eof = m_bof = false; }
    int row() const { return m_pos; }

    // Only the name asked for is upper-cased, so the table's own field names must be given in
    // capitals. An unknown name gives -1.
    int fieldIndex(const QString &name) const override { return int(m_fields.indexOf(name.toUpper())); }
    // IDADE is the one field treated as not being text. PESO, ENTREGA and HORA in the later tables
    // therefore count as string fields, even when searched with a number or a date.
    bool isStringField(int field) const override { return m_fields.at(field) != u"IDADE"; }
    bool isMemoField(int) const override { return false; }
    QString fieldText(int field) const override { return m_rows.at(m_pos).at(field); }
    QVariant bookmark() const override { return m_pos; }
    void gotoBookmark(const QVariant &b) override { moveTo(b.toInt()); }
    // On an empty table both flags go up and the position stays 0, where there is no record to
    // read.
    void first() override { m_pos = 0; m_bof = true; m_eof = m_rows.isEmpty(); }
    void last() override { m_pos = int(m_rows.size()) - 1; m_eof = true; m_bof = m_rows.isEmpty(); }
    void next() override
    {
        // The step that fails to move is the one that raises the flag. Standing on the last record
        // is not yet EOF, so a loop that tests eof() after next() still sees that record.
        if (m_pos + 1 < m_rows.size()) { ++m_pos; m_bof = false; } else { m_eof = true; }
    }
    void prior() override
    {
        if (m_pos > 0) { --m_pos; m_eof = false; } else { m_bof = true; }
    }
    bool eof() const override { return m_eof; }
    bool bof() const override { return m_bof; }
    bool isEmpty() const override { return m_rows.isEmpty(); }
    // Counts up and down instead of holding a flag, so a missing or doubled enableControls leaves
    // a value other than 0.
    void disableControls() override { ++disabled; }
    void enableControls() override { --disabled; }
    void cursorMoved() override { ++moved; }

    int disabled = 0;
    int moved = 0;

private:
    QStringList m_fields;
    QList<QStringList> m_rows;
    int m_pos = 0;
    bool m_eof = false;
    bool m_bof = false;
};

// Rows count from 0. "ana" is found in rows 0 and 4 only, rows 0 and 2 share both age and city,
// and Daniel's age is deliberately no number.
Table people()
{
    return Table({QStringLiteral("NOME"), QStringLiteral("IDADE"), QStringLiteral("CIDADE")},
                 {{u"Ana"_qs, u"30"_qs, u"Recife"_qs},
                  {u"Bruno"_qs, u"41"_qs, u"Natal"_qs},
                  {u"Carla"_qs, u"30"_qs, u"Recife"_qs},
                  {u"Daniel"_qs, u"abc"_qs, u"Olinda"_qs},
                  {u"Ana Maria"_qs, u"30"_qs, u"Natal"_qs}});
}

const TLocateOptions Both{TLocateOption::loCaseInsensitive, TLocateOption::loPartialKey};

} // namespace

TEST(OrvLocate, FindsTheNextAndPriorMatchWrappingOnce)
{
    Table t = people();
    // Starts as true so that the first search must actively set it to false.
    bool wrapped = true;
    // Row 0 matches too, but the search begins after the current record and so finds "Ana Maria"
    // in row 4. The next call passes the end and comes back to row 0.
    EXPECT_TRUE(OrvLocateNext(t, u"NOME"_qs, u"ana"_qs, Both, wrapped, false));
    EXPECT_EQ(t.row(), 4);
    EXPECT_FALSE(wrapped);
    EXPECT_TRUE(OrvLocateNext(t, u"NOME"_qs, u"ana"_qs, Both, wrapped, false));
    EXPECT_EQ(t.row(), 0);
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(OrvLocatePrior(t, u"NOME"_qs, u"ana"_qs, Both, wrapped, false));
    EXPECT_EQ(t.row(), 4);
    EXPECT_TRUE(wrapped);
    EXPECT_TRUE(OrvLocatePrior(t, u"NOME"_qs, u"ana"_qs, Both, wrapped, false));
    EXPECT_EQ(t.row(), 0);
    EXPECT_FALSE(wrapped);
    // One announcement for each of the four successful searches, not one for each record visited.
    EXPECT_EQ(t.moved, 4);
    EXPECT_EQ(t.disabled, 0);
}

TEST(OrvLocate, TheOnlyMatchIsTheCurrentRecordAndNoMatchStaysPut)
{
    Table t = people();
    t.moveTo(2);
    bool wrapped = false;
    // Row 2 is both the start and the only match, so it is found last, after a full round, and
    // wrapped is true.
    EXPECT_TRUE(OrvLocateNext(t, u"NOME"_qs, u"carla"_qs, Both, wrapped, false));
    EXPECT_EQ(t.row(), 2);
    EXPECT_TRUE(wrapped);

    t.moveTo(3);
    EXPECT_FALSE(OrvLocateNext(t, u"NOME"_qs, u"Zé"_qs, Both, wrapped, false));
    EXPECT_EQ(t.row(), 3);
    EXPECT_FALSE(OrvLocatePrior(t, u"NOME"_qs, QVariant(), Both, wrapped, false));   // null never matches
    EXPECT_EQ(t.row(), 3);
}

TEST(OrvLocate, OptionsSeveralFieldsAndMatchAny)
{
    Table t = people();
    bool wrapped = false;
    EXPECT_TRUE(OrvLocateNext(t, u"NOME"_qs, u"rl"_qs, Both, wrapped, false));    // in the middle
    EXPECT_EQ(t.row(), 2);
    t.moveTo(0);
    // Without loCaseInsensitive "carla" does not match "Carla", even as a partial key.
    EXPECT_FALSE(OrvLocateNext(t, u"NOME"_qs, u"carla"_qs, {TLocateOption::loPartialKey}, wrapped, false));
    EXPECT_FALSE(OrvLocateNext(t, u"NOME"_qs, u"Carl"_qs, {}, wrapped, false));     // whole value without partial
    EXPECT_TRUE(OrvLocateNext(t, u"NOME"_qs, u"Carla"_qs, {}, wrapped, false));

    // Every field must match: the second Ana is 30 too, but lives in Natal.
    t.moveTo(1);
    // Values pair with the semicolon-separated field names by position. From row 1 the search
    // rejects Ana Maria in row 4 because of the city, wraps and ends on row 0.
    const QVariantList anaInRecife{u"ana"_qs, 30, u"recife"_qs};
    EXPECT_TRUE(OrvLocateNext(t, u"NOME;IDADE;CIDADE"_qs, anaInRecife, Both, wrapped, false));
    EXPECT_EQ(t.row(), 0);

    // A number never matches a text that is no number ("abc").
    t.moveTo(0);
    EXPECT_TRUE(OrvLocateNext(t, u"IDADE"_qs, 41, {}, wrapped, false));
    EXPECT_EQ(t.row(), 1);
    EXPECT_FALSE(OrvLocateNext(t, u"IDADE"_qs, 99, {}, wrapped, false));

    // A partial number is looked for as the regional settings write it.
    Table weights({QStringLiteral("PESO")}, {{u"61,25"_qs}, {u"72,5"_qs}});
    // 72.5 has to become "72,5" before it is compared; with a point it would match neither row.
    EXPECT_TRUE(OrvLocateNext(weights, u"PESO"_qs, 72.5, {TLocateOption::loPartialKey}, wrapped, false));
    EXPECT_EQ(weights.row(), 1);

    // One matching field is enough with matchAny.
    t.moveTo(0);
    // No name contains "nobody", so the hit on row 3 comes from the city alone.
    EXPECT_TRUE(OrvLocateNext(t, u"NOME;CIDADE"_qs, QVariantList{u"nobody"_qs, u"olinda"_qs}, Both, wrapped, true));
    EXPECT_EQ(t.row(), 3);
}

TEST(OrvLocate, DatesAndTimesAreComparedAsTheRegionalSettingsWriteThem)
{
    // A date field shows "05/03/2024"; ISO parsing of that text never gave a date.
    Table t({QStringLiteral("NOME"), QStringLiteral("ENTREGA")},
            {{u"Ana"_qs, u"04/03/2024"_qs},
             {u"Bruno"_qs, u"05/03/2024"_qs},
             {u"Carla"_qs, u"05/03/2024 10:30"_qs},
             {u"Daniel"_qs, u"sem data"_qs}});
    bool wrapped = false;
    struct Case { QVariant value; TLocateOptions options; int row; };
    // A row of -1 stands for no match. The second case must pass over row 1, which has the same
    // date but no time, and stop at row 2.
    const Case cases[] = {
        {QDate(2024, 3, 5), {}, 1},
        {QDateTime(QDate(2024, 3, 5), QTime(10, 30)), {}, 2},
        {QDate(2024, 3, 4), {TLocateOption::loPartialKey}, 0},
        {QDate(2024, 3, 6), {}, -1},
    };
    for (const Case &c : cases) {
        // Starting on the last row makes each search wrap and look from row 0 down. It is also a
        // row no case expects to find, so a failed search is seen to leave the cursor there.
        t.moveTo(3);
        const bool found = OrvLocateNext(t, u"ENTREGA"_qs, c.value, c.options, wrapped, false);
        EXPECT_EQ(found, c.row >= 0) << c.value.toString().toStdString();
        EXPECT_EQ(t.row(), c.row >= 0 ? c.row : 3) << c.value.toString().toStdString();
    }

    Table times({QStringLiteral("HORA")}, {{u"08:00"_qs}, {u"13:45:10"_qs}});
    EXPECT_TRUE(OrvLocateNext(times, u"HORA"_qs, QTime(13, 45, 10), {}, wrapped, false));
    EXPECT_EQ(times.row(), 1);
}

TEST(OrvLocate, ControlsComeBackEvenWhenTheSearchFails)
{
    Table t = people();
    bool wrapped = false;
    try {
        // FONE is not a field of the table, so the call has to throw. The disabled count checked
        // afterwards must be 0 on this path too.
        OrvLocateNext(t, u"NOME;FONE"_qs, u"x"_qs, Both, wrapped, false);
        ADD_FAILURE();
    } catch (const EOrvException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Field 'FONE' not found"));
    }
    EXPECT_EQ(t.disabled, 0);

    Table empty({QStringLiteral("NOME")}, {});
    // Puts the table into the state of an empty dataset, with EOF and BOF both raised. The search
    // must then give up without reading a field, since there is no row behind the position.
    empty.first();
    EXPECT_FALSE(OrvLocateNext(empty, u"NOME"_qs, u"x"_qs, Both, wrapped, false));
    EXPECT_FALSE(wrapped);
}
