// The search conditions dialog as the user works it: fields, kinds, values and sentences.
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmRadioButton.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/ClsSqlSearchFiltersForm.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/find/FindFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

// The alias makes the field name NOME_CLIENTE differ from the column C.NOME. Conditions must use
// the column, since a WHERE clause cannot refer to an alias of the select list.
const QString Select = QStringLiteral("select C.ID, C.NOME as NOME_CLIENTE, C.CIDADE, C.CEP from CLIENTE C");

// These tests use a conditions dialog of their own, not the shared instance, and work it without a
// modal loop: they set rows and texts, click buttons or call the handlers, then read the
// sentences, the filter entries or the resulting statement. Filter entries and field rows share
// one index: 0 ID, 1 NOME_CLIENTE, 2 CIDADE.
class Conditions : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        query = open(Select);
        // Label and visibility are set before SetDataSet, which builds the field list from them:
        // row 1 reads "Nome", and the hidden CEP gets no row.
        query->fieldByName(QStringLiteral("NOME_CLIENTE"))->setDisplayLabel(QStringLiteral("Nome"));
        query->fieldByName(QStringLiteral("CEP"))->setVisible(false);
        dialog.reset(TClsForm::Create<TClsSqlSearchFiltersForm>(nullptr));
        dialog->SetDataSet(query.get());
    }

    QStringList sentences() const
    {
        QStringList texts;
        for (int k = 0; k < dialog->lbFilters->count(); ++k)
            texts << dialog->lbFilters->item(k)->text();
        return texts;
    }

    void add(int row, TCmRadioButton *kind, const QString &values)
    {
        dialog->lbFields->setCurrentRow(row);
        kind->click();
        dialog->mmEqualVals->setPlainText(values);
        dialog->CmButton1->click();
    }

    // An empty limit leaves that side of the range open; with both empty there is no condition.
    void addRange(int row, const QString &lower, const QString &upper)
    {
        dialog->lbFields->setCurrentRow(row);
        dialog->rbRange->click();
        dialog->edtMin->SetText(lower);
        dialog->edtMax->SetText(upper);
        dialog->CmButton1->click();
    }

    std::unique_ptr<TCmDataSet> query;
    // Declared after query so that it is destroyed first, while the data set it refers to still
    // exists.
    std::unique_ptr<TClsSqlSearchFiltersForm> dialog;
};

TEST_F(Conditions, TheQuerysVisibleFieldsAreListedWithoutConditions)
{
    ASSERT_EQ(dialog->lbFields->count(), 3);
    EXPECT_EQ(dialog->lbFields->item(1)->text(), QStringLiteral("Nome"));
    EXPECT_EQ(dialog->Filter(1).FieldName, QStringLiteral("NOME_CLIENTE"));
    EXPECT_EQ(dialog->Filter(2).FieldName, QStringLiteral("CIDADE"));
    for (int row = 0; row < 3; ++row) {
        // A field without a condition still has an entry, of kind fkNone and inactive, so entries
        // can be read by row at any time.
        EXPECT_EQ(dialog->Filter(row).Kind, fkNone);
        EXPECT_FALSE(dialog->Filter(row).Active);
    }
    // nothing to type in before a field is chosen
    EXPECT_FALSE(dialog->rbEqual->isEnabled());
    EXPECT_FALSE(dialog->mmEqualVals->isEnabled());
    EXPECT_FALSE(dialog->edtMin->isEnabled());
    dialog->lbFields->setCurrentRow(1);
    EXPECT_TRUE(dialog->rbEqual->isEnabled());
    EXPECT_TRUE(dialog->le->isEnabled());
}

TEST_F(Conditions, EachKindReadsAsASentence)
{
    add(1, dialog->rbEqual, QStringLiteral("Ana\nJosé"));
    add(2, dialog->rbLike, QStringLiteral("paulo\n  \ncampinas"));
    EXPECT_EQ(sentences(), (QStringList{"Nome igual a Ana ou José", "CIDADE contém paulo ou campinas"}));
    // A field holds one condition: this replaces "igual a" on Nome instead of adding a second
    // sentence. Sentences follow the order of the fields, so the range on ID comes first although
    // it was added last.
    add(1, dialog->rbNotEqual, QStringLiteral("Ana\nJosé"));
    addRange(0, QString(), QStringLiteral("5"));
    EXPECT_EQ(sentences(), (QStringList{"ID maior que  e menor que 5", "Nome diferente de Ana e José",
                                        "CIDADE contém paulo ou campinas"}));
    // The empty lower limit leaves a gap in the sentence but no term in the SQL. Unequal values
    // are joined by AND, because with OR any name would differ from at least one of them.
    // "Contains" compares in upper case on both sides, and the number 5 goes unquoted.
    EXPECT_EQ(dialog->BuildConditions(),
              QStringLiteral(" ( C.ID <= 5 )  AND  ( C.NOME <> 'Ana' AND C.NOME <> 'José' )  AND "
                             " ( UPPER(C.CIDADE) like ('%PAULO%') OR UPPER(C.CIDADE) like ('%CAMPINAS%') ) "));
}

TEST_F(Conditions, AConditionWithoutValuesSaysNothing)
{
    // Lines that are empty or hold only blanks are no values, so the condition stays inactive. OK
    // then leaves the statement exactly as it was, without an empty WHERE, and all 8 clients
    // remain.
    add(1, dialog->rbEqual, QStringLiteral("\n  \n"));
    addRange(0, QString(), QString());
    EXPECT_TRUE(sentences().isEmpty());
    EXPECT_FALSE(dialog->Filter(1).Active);
    EXPECT_EQ(dialog->Filter(0).Kind, fkNone);
    dialog->bbtOkClick();
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(query->selectSQL(), Select);
    EXPECT_EQ(query->recordCount(), 8);
}

TEST_F(Conditions, ANewListStartsEmptyButContainsTakesTheValuesTyped)
{
    add(1, dialog->rbEqual, QStringLiteral("Ana"));
    // Switching to "contains" carries "Ana" over and changes condition and sentence at once,
    // without "&Adicionar". Switching to "not equal" empties the memo, and with no values the
    // entry falls back to fkNone, though the button stays chosen and its memo enabled.
    dialog->rbLike->click();
    EXPECT_EQ(dialog->mmEqualVals->toPlainText(), QStringLiteral("Ana"));
    EXPECT_EQ(dialog->Filter(1).Kind, fkLike);
    EXPECT_EQ(sentences(), QStringList{"Nome contém Ana"});
    dialog->rbNotEqual->click();
    EXPECT_EQ(dialog->mmEqualVals->toPlainText(), QString());
    EXPECT_EQ(dialog->Filter(1).Kind, fkNone);
    EXPECT_FALSE(dialog->Filter(1).Active);
    EXPECT_TRUE(sentences().isEmpty());
    // the kind enables its inputs
    EXPECT_TRUE(dialog->mmEqualVals->isEnabled());
    EXPECT_FALSE(dialog->edtMin->isEnabled());
    dialog->rbRange->click();
    EXPECT_FALSE(dialog->mmEqualVals->isEnabled());
    EXPECT_TRUE(dialog->edtMax->isEnabled());
}

TEST_F(Conditions, ASentenceBringsItsFieldBackAndRemoverTakesItAway)
{
    add(1, dialog->rbEqual, QStringLiteral("Ana\nJosé"));
    addRange(0, QStringLiteral("2"), QStringLiteral("6"));
    // Another field is made current first, so that the jump back to row 1 can only come from the
    // chosen sentence.
    dialog->lbFields->setCurrentRow(2);
    dialog->lbFilters->setCurrentRow(1);
    // setCurrentRow only moves the selection and is no click, so the handler is called here.
    dialog->lbFiltersClick();
    EXPECT_EQ(dialog->lbFields->currentRow(), 1);
    EXPECT_TRUE(dialog->rbEqual->isChecked());
    EXPECT_EQ(dialog->mmEqualVals->toPlainText(), QStringLiteral("Ana\nJosé"));
    EXPECT_TRUE(dialog->mmEqualVals->isEnabled());
    EXPECT_EQ(dialog->mmDescr->toPlainText(), QStringLiteral("Nome igual a Ana ou José"));

    dialog->lbFilters->setCurrentRow(0);
    dialog->lbFiltersClick();
    EXPECT_TRUE(dialog->rbRange->isChecked());
    EXPECT_EQ(dialog->edtMin->Text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->edtMax->Text(), QStringLiteral("6"));
    // Removal acts on the current field, which the sentence has just set to ID. Further down,
    // choosing the field itself, without its sentence, is enough to remove the other condition.
    dialog->CmButton2->click();
    EXPECT_EQ(sentences(), QStringList{"Nome igual a Ana ou José"});
    EXPECT_EQ(dialog->mmDescr->toPlainText(), QString());
    dialog->lbFields->setCurrentRow(1);
    dialog->CmButton2->click();
    EXPECT_TRUE(sentences().isEmpty());
}

TEST_F(Conditions, LeavingTheValuesDropsTheirBlankLines)
{
    dialog->lbFields->setCurrentRow(2);
    dialog->rbEqual->click();
    // Qt gives widgets the keyboard focus only in an active window. Without activation the memo
    // would never lose focus, and the clean-up that happens on leaving it would not run.
    ASSERT_TRUE(orv::test::activate(dialog.get()));
    dialog->mmEqualVals->setFocus();
    dialog->mmEqualVals->setPlainText(QStringLiteral("Santos\n\n   \nCampinas\n"));
    dialog->lbFields->setFocus();
    EXPECT_EQ(dialog->mmEqualVals->toPlainText(), QStringLiteral("Santos\nCampinas"));
    // Leaving the memo also stores the cleaned values in the field's entry, before "&Adicionar" is
    // clicked.
    EXPECT_EQ(dialog->Filter(2).Values, (QStringList{"Santos", "Campinas"}));
    dialog->hide();
}

TEST_F(Conditions, TheSameQueryKeepsItsConditionsAnotherStartsAfresh)
{
    add(2, dialog->rbEqual, QStringLiteral("Santos"));
    // Setting the same data set again must not reset anything, since the search dialog can open
    // the conditions several times for one query.
    dialog->SetDataSet(query.get());
    EXPECT_EQ(sentences(), QStringList{"CIDADE igual a Santos"});
    std::unique_ptr<TCmDataSet> other = open(QStringLiteral("select ID, TITULO from DOCUMENTO"));
    dialog->SetDataSet(other.get());
    EXPECT_TRUE(sentences().isEmpty());
    ASSERT_EQ(dialog->lbFields->count(), 2);
    EXPECT_EQ(dialog->lbFields->item(1)->text(), QStringLiteral("TITULO"));
    EXPECT_FALSE(dialog->rbEqual->isEnabled());
    // The other data set is local to this test and is destroyed before the dialog, so the dialog
    // has to let go of it here.
    dialog->SetDataSet(nullptr);
    EXPECT_EQ(dialog->FilterCount(), 0);
}

TEST_F(Conditions, OkOpensTheQueryOnTheNarrowedStatement)
{
    add(1, dialog->rbLike, QStringLiteral("ltda"));
    dialog->bbtOk->click();
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_TRUE(query->active());
    // The condition names C.NOME, the column behind the alias, with the value in upper case. The
    // condition text brings its own leading blank, hence the two blanks after WHERE. Five of the 8
    // clients match.
    EXPECT_EQ(query->selectSQL(), Select + QStringLiteral(" WHERE  ( UPPER(C.NOME) like ('%LTDA%') ) "));
    EXPECT_EQ(query->recordCount(), 5);
}

} // namespace
