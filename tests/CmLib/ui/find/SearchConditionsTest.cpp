// The search conditions over a real database: each typed condition becomes SQL that the
// engine runs, and the rows it finds are the ones a user means.
#include "CmLib/ui/find/ClsSqlSearchFiltersForm.h"
#include "tests/CmLib/ui/find/FindFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

// Hard on purpose for code that adds conditions to a statement: "where" and "order by" also stand
// inside the subquery and inside a text, and NOME begins another alias. The outer where leaves out
// record 5, so 1 to 4 remain. Without coalesce the null FANTASIA of record 3 would drop that row
// too.
const QString Select = QStringLiteral(
    "select B.ID, B.FANTASIA AS NOME_FANTASIA, B.NOME AS NOME, B.VALOR, B.PRECO, B.DATA, B.QTDE\n"
    "from BUSCA B\n"
    "where B.ID in (select first 10 ID from BUSCA where ID > 0 order by ID)\n"
    "  and coalesce(B.FANTASIA, '') <> 'where order by'\n"
    "order by B.ID");

// Each test fills in the conditions directly, presses OK through bbtOkClick and reads the rows
// from query, the same dataset whose statement the dialog changes.
class SearchConditions : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        // The rows differ where conditions can go wrong: small and capital accented letters,
        // quotes within names, null in FANTASIA, PRECO, DATA and QTDE, and a text that looks like
        // SQL.
        demo.exec({"create table BUSCA (ID integer not null primary key, NOME varchar(40), FANTASIA varchar(40), "
                   "VALOR numeric(15,2), PRECO double precision, DATA date, QTDE integer)",
                   "insert into BUSCA values (1, 'josé d''Ávila', 'Casa do José', 10.50, 1.5, '2024-01-10', 3)",
                   "insert into BUSCA values (2, 'JOSÉ SANTOS', 'Santos & Filhos', 99.90, 1234.5, '2024-03-15', 10)",
                   "insert into BUSCA values (3, 'Maria O''Neil', null, 1500.00, 0.25, '2023-12-31', null)",
                   "insert into BUSCA values (4, 'Ana', 'where x order by y', 0, null, null, 7)",
                   "insert into BUSCA values (5, 'Fora', 'where order by', 1, 1, '2024-01-01', 1)"});
        query = open(Select);
        filters.reset(TClsForm::Create<TClsSqlSearchFiltersForm>(nullptr));
        filters->SetDataSet(query.get());
    }

    // Returns a reference into the dialog's own conditions, so a change takes effect at the next
    // OK. An unknown field throws, which fails the test instead of changing another condition.
    TFieldFilter &filter(const char *field)
    {
        for (int row = 0; row < filters->FilterCount(); ++row)
            if (filters->Filter(row).FieldName == QLatin1String(field))
                return filters->Filter(row);
        throw std::runtime_error(field);
    }

    // Touches the condition of one field only. Conditions set before stay active until they are
    // reset or switched off.
    void set(const char *field, TFilterKind kind, const QStringList &values)
    {
        TFieldFilter &f = filter(field);
        f.Active = true;
        f.Kind = kind;
        f.Values = values;
    }

    std::unique_ptr<TCmDataSet> query;
    // Declared after query and therefore destroyed before it, so the dialog does not outlive the
    // dataset it works on.
    std::unique_ptr<TClsSqlSearchFiltersForm> filters;
};

TEST_F(SearchConditions, TypedConditionsFindTheRowsTheyName)
{
    struct Condition {
        const char *field;
        TFilterKind kind;
        QStringList values;
    };
    struct Case {
        const char *what;
        QList<Condition> conditions;
        QStringList ids;
    };
    // Bounds belong to the range, and an empty one is left out: VALOR up to 99,90 takes 10.50,
    // 99.90 and 0, hence 1, 2 and 4. Values of one condition are alternatives, except for
    // "different", which must hold against each of them. Dates are typed day first, but as text
    // they read year first, so "2024-03" finds March.
    const Case cases[] = {
        {"a quote in a value is part of it", {{"NOME", fkEqual, {"josé d'Ávila", "Ana"}}}, {"1", "4"}},
        {"different from every value", {{"NOME", fkNotEqual, {"Ana", "JOSÉ SANTOS"}}}, {"1", "3"}},
        // the engine upper-cases a to z only: é stays é, É stays É
        {"contains, accents as typed", {{"NOME", fkLike, {"josé"}}}, {"1"}},
        {"contains, capital accents", {{"NOME", fkLike, {"JOSÉ"}}}, {"2"}},
        {"contains a quote", {{"NOME", fkLike, {"o'n"}}}, {"3"}},
        {"contains one of two", {{"NOME", fkLike, {"ana", "maria"}}}, {"3", "4"}},
        // NOME is a column of its own, not the start of NOME_FANTASIA
        {"an alias is a whole word", {{"NOME", fkLike, {"casa"}}}, {}},
        {"an alias's column", {{"NOME_FANTASIA", fkLike, {"casa"}}}, {"1"}},
        {"up to a bound only", {{"VALOR", fkRange, {"", "99,90"}}}, {"1", "2", "4"}},
        {"from a bound only", {{"VALOR", fkRange, {"100", ""}}}, {"3"}},
        {"between two bounds", {{"VALOR", fkRange, {"10,5", "99,9"}}}, {"1", "2"}},
        {"dates from a day", {{"DATA", fkRange, {"01/01/2024", ""}}}, {"1", "2"}},
        {"a date", {{"DATA", fkEqual, {"31/12/2023"}}}, {"3"}},
        {"a date as text", {{"DATA", fkLike, {"2024-03"}}}, {"2"}},
        {"a decimal as text, typed with a comma", {{"PRECO", fkLike, {"1234,5"}}}, {"2"}},
        {"integers", {{"QTDE", fkEqual, {"3", "7"}}}, {"1", "4"}},
        {"two conditions, both hold", {{"NOME", fkLike, {"a"}}, {"VALOR", fkRange, {"1", ""}}}, {"1", "2", "3"}},
        {"no condition: every row", {}, {"1", "2", "3", "4"}},
    };
    for (const Case &c : cases) {
        // The dialog is shared by all cases, so conditions of the case before must go first.
        for (int row = 0; row < filters->FilterCount(); ++row)
            filters->Filter(row).Reset();
        for (const Condition &condition : c.conditions)
            set(condition.field, condition.kind, condition.values);
        filters->bbtOkClick();
        EXPECT_EQ(filters->ModalResult(), mrOk) << c.what;
        EXPECT_TRUE(query->active()) << c.what;
        // Prints the statement that was run, so a failing case shows the SQL behind the wrong
        // rows.
        EXPECT_EQ(column(*query, QStringLiteral("ID")), c.ids) << c.what << "\n" << query->selectSQL().toStdString();
    }
    EXPECT_TRUE(messageTexts().isEmpty());
}

TEST_F(SearchConditions, ConditionsAreWrittenOnTheAliasedColumnsWithEveryLiteralQuoted)
{
    set("NOME", fkEqual, {"josé d'Ávila", "x' or '1'='1"});
    set("NOME_FANTASIA", fkLike, {"a'b", "c"});
    set("VALOR", fkRange, {"", "99,90"});
    set("DATA", fkRange, {"01/02/2024", "15/03/2024"});
    // Conditions follow the order of the select list, not that of the calls: NOME_FANTASIA comes
    // first. Values are joined by OR, bounds and conditions by AND. Only "contains" upper-cases
    // its text. A quote is doubled, the comma in 99,90 becomes a point, and 15/03/2024 is written
    // month first as '03/15/2024'.
    EXPECT_EQ(filters->BuildConditions(),
              QStringLiteral(" ( UPPER(B.FANTASIA) like ('%A''B%') OR UPPER(B.FANTASIA) like ('%C%') )  AND "
                             " ( B.NOME = 'josé d''Ávila' OR B.NOME = 'x'' or ''1''=''1' )  AND "
                             " ( B.VALOR <= 99.90 )  AND "
                             " ( B.DATA >= '02/01/2024' AND B.DATA <= '03/15/2024' ) "));
    filters->bbtOkClick();
    // Running it shows that the engine accepts the text. Record 1 meets the first three
    // conditions, but its date, 10/01/2024, lies before the range, so no row is left.
    EXPECT_TRUE(column(*query, QStringLiteral("ID")).isEmpty());
}

TEST_F(SearchConditions, AValueOfTheWrongTypeIsRefusedAndTheQueryStaysAsItWas)
{
    struct Case {
        const char *field;
        TFilterKind kind;
        QStringList values;
        const char *message;
    };
    // One case for each place a value can fail: a single value, the second bound after a good
    // first one, and a date whose day and month do not exist.
    const Case cases[] = {
        {"QTDE", fkEqual, {"três"}, "Valor inválido"},
        {"VALOR", fkRange, {"1", "dez"}, "Valor inválido"},
        {"DATA", fkRange, {"32/13/2024", ""}, "Data inválida"},
    };
    for (const Case &c : cases) {
        for (int row = 0; row < filters->FilterCount(); ++row)
            filters->Filter(row).Reset();
        set(c.field, c.kind, c.values);
        // Set back so that mrNone after the click means this OK was refused, whatever went before.
        filters->SetModalResult(mrNone);
        filters->bbtOkClick();
        EXPECT_EQ(filters->ModalResult(), mrNone) << c.field;
        // Messages add up over the cases, so the last one belongs to this case. Asking with value
        // gives an empty text, not a failed access, when there is none.
        EXPECT_EQ(messageTexts().value(messageTexts().size() - 1), QString::fromUtf8(c.message)) << c.field;
        // The values are checked before the statement is touched, so the query keeps its SQL and
        // stays open.
        EXPECT_EQ(query->selectSQL(), Select) << c.field;
        EXPECT_TRUE(query->active()) << c.field;
    }
}

TEST_F(SearchConditions, ANewSearchStartsFromTheQuerysOwnStatement)
{
    // Conditions removed since the last OK no longer narrow the rows.
    set("NOME", fkEqual, {"Ana"});
    filters->bbtOkClick();
    EXPECT_EQ(column(*query, QStringLiteral("ID")), QStringList{"4"});
    // Switching the condition off is enough; its value "Ana" stays behind but must not reach the
    // SQL.
    filter("NOME").Active = false;
    set("QTDE", fkRange, {"5", ""});
    filters->bbtOkClick();
    // QTDE is 10 in record 2 and 7 in record 4. Had the new condition been added to the last
    // statement, NOME = 'Ana' would still hold and leave only 4.
    EXPECT_EQ(column(*query, QStringLiteral("ID")), (QStringList{"2", "4"}));
    EXPECT_EQ(query->selectSQL().count(QStringLiteral("B.QTDE >= 5")), 1);
}

TEST_F(SearchConditions, AStatementTheServerRefusesLeavesTheQueryOnItsStatement)
{
    // A column without alias is named by the engine after its function: no column to compare.
    const QString select = QStringLiteral("select ID, UPPER(NOME) from BUSCA");
    query = open(select);
    // The assignment above destroyed the dataset the dialog was working on, so the new one has to
    // be handed over before anything else is done with it.
    filters->SetDataSet(query.get());
    set("UPPER", fkEqual, {"ANA"});
    // The values pass the dialog's own check and the refusal comes from the server when the
    // statement is opened. By then the query has been changed, so the old statement must be put
    // back and opened again before the error goes on to the caller.
    EXPECT_THROW(filters->bbtOkClick(), std::exception);
    EXPECT_EQ(filters->ModalResult(), mrNone);
    EXPECT_TRUE(query->active());
    EXPECT_EQ(query->selectSQL(), select);
}

} // namespace
