// The SQL search dialog: a copy of the caller's statement, narrowed by search conditions, and
// the caller moved only by OK.
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmListBox.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmRadioButton.h"
#include "CmLib/ui/find/ClsSqlSearchFiltersForm.h"
#include "CmLib/ui/find/ClsSqlSearchForm.h"
#include "CmLib/ui/find/FindInputGrid.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "tests/CmLib/ui/find/FindFixture.h"
#include "tests/CmLib/ui/find/RegisterClientWindow.h"
#include "tests/support/QtPrinters.h"

#include <QtWidgets/QLineEdit>

namespace {

// The literal mixes cases and has a non-ASCII letter on purpose: a statement put in upper case as
// a whole would spoil it, and the condition would then compare against another name.
const QString Select = QStringLiteral("select ID, NOME, BAIRRO, CIDADE from CLIENTE where NOME <> 'Mercadinho Bom Preço Eireli'");

// Each test drives two nested modal dialogs. The script given to find plays on the search dialog
// while it is open, and filter() plays a second script on the conditions dialog opened from there.
// Checks on dialog->Query belong inside the scripts; checks on clients after find show what the
// search did to the caller. The conditions dialog is a shared instance, so its state can reach
// from one search, or one test, to the next.
class SqlSearch : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        clients = open(Select, QStringLiteral("NOME"));
        // The label and the OnGetText handler are settings of the field object, not of the
        // statement. The tests look for them on the copy to see that they were carried over, also
        // after the copy is opened again.
        clients->fieldByName(QStringLiteral("NOME"))->setDisplayLabel(QStringLiteral("Razão social"));
        clients->fieldByName(QStringLiteral("NOME"))->OnGetText = [](orv::Field *sender, QString &text, bool) {
            text = sender->asString().toUpper();
        };
    }

    // The conditions dialog is reached through Instance() and outlives a test. Without this reset,
    // a test that stopped halfway would leave its conditions and data set to the next one.
    void TearDown() override
    {
        TClsSqlSearchFiltersForm::Instance()->ClearFilters();
        TClsSqlSearchFiltersForm::Instance()->SetDataSet(nullptr);
        FindFixture::TearDown();
    }

    // Opens the conditions dialog from the search dialog and plays the script on it.
    static void filter(TClsSqlSearchForm *dialog, const std::function<void(TClsSqlSearchFiltersForm *)> &script)
    {
        // The timer is queued before the click because the click returns only once the conditions
        // dialog has closed. The dialog's own event loop fires the timer, so the script runs with
        // the dialog open. The script is captured by value.
        QTimer::singleShot(0, [script] {
            TClsSqlSearchFiltersForm *filters = TClsSqlSearchFiltersForm::Instance();
            EXPECT_TRUE(filters->isVisible());
            script(filters);
            // A script that neither accepts nor cancels would keep the modal loop running and hang
            // the test run. It is reported as a failure and the dialog is cancelled instead.
            if (filters->isVisible() && filters->ModalResult() == mrNone) {
                ADD_FAILURE() << "the script left the conditions open";
                filters->SetModalResult(mrCancel);
            }
        });
        dialog->btFilter->click();
    }

    // A condition typed as the user types it: the field, the kind, the values, "&Adicionar".
    static void add(TClsSqlSearchFiltersForm *filters, int row, TCmRadioButton *kind, const QString &values)
    {
        // The order matters. The kind buttons are disabled until a field is chosen, and clicking a
        // disabled button does nothing. Choosing a kind such as rbNotEqual empties the memo, so
        // the values are typed after it.
        filters->lbFields->setCurrentRow(row);
        kind->click();
        filters->mmEqualVals->setPlainText(values);
        filters->CmButton1->click();
    }

    static QStringList sentences(const TClsSqlSearchFiltersForm *filters)
    {
        QStringList texts;
        for (int k = 0; k < filters->lbFilters->count(); ++k)
            texts << filters->lbFilters->item(k)->text();
        return texts;
    }

    std::unique_ptr<TCmDataSet> clients;
};

// The caller is placed on record 3 first, so that any movement caused by browsing the copy or by
// Cancel would show.
TEST_F(SqlSearch, TheQueryRunsTheCallersStatementWithItsSettings)
{
    clients->LocateID(3);
    // "@ID" leaves the ID field in the query but hides it. The visible columns are then NOME,
    // BAIRRO and CIDADE, so column 0 of the input grid is NOME here, while in searches started
    // with an empty string it is ID.
    const bool chosen = find<TClsSqlSearchForm>(*clients, QStringLiteral("@ID"), [&](TClsSqlSearchForm *dialog) {
        // upper case, but the literal is the data it was
        EXPECT_EQ(dialog->Query->selectSQL().left(Select.size()),
                  QStringLiteral("SELECT ID, NOME, BAIRRO, CIDADE FROM CLIENTE WHERE NOME <> 'Mercadinho Bom Preço Eireli'"));
        // Seven of the eight clients, in the caller's order by NOME: the condition on the literal
        // still leaves one out.
        EXPECT_EQ(column(*dialog->Query, QStringLiteral("ID")), (QStringList{"6", "2", "3", "8", "1", "7", "5"}));
        const orv::Field *name = dialog->Query->fieldByName(QStringLiteral("NOME"));
        EXPECT_EQ(name->displayLabel(), QStringLiteral("Razão social"));
        // The displayed text differs from the stored one only through the caller's OnGetText
        // handler, so this shows that the handler works on the copy's field too.
        EXPECT_EQ(name->displayText(), name->asString().toUpper());
        EXPECT_FALSE(dialog->Query->fieldByName(QStringLiteral("ID"))->visible());
        EXPECT_EQ(dialog->VisibleFields(), (QStringList{"NOME", "BAIRRO", "CIDADE"}));
        EXPECT_EQ(dialog->grdInput->ColumnCount(), 3);
        EXPECT_EQ(dialog->grdInput->horizontalHeaderItem(0)->text(), QStringLiteral("Razão social"));
        // browsing the copy leaves the caller alone
        dialog->Query->LocateID(7);
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("3"));
        dialog->btCancel->click();
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("3"));
    // The comparison stops at the length of Select, so text that follows it, such as an ordering,
    // does not count.
    EXPECT_EQ(clients->selectSQL().left(Select.size()), Select);
}

TEST_F(SqlSearch, OkMovesTheCallerToTheChosenRecord)
{
    const bool chosen = find<TClsSqlSearchForm>(*clients, QString(), [&](TClsSqlSearchForm *dialog) {
        // With ID visible, cell 2 is BAIRRO. The lower-case "santana" finds the stored "Santana",
        // so the search ignores case.
        dialog->grdInput->Cell(2)->setText(QStringLiteral("santana"));
        dialog->btLocate->click();
        EXPECT_EQ(current(*dialog->Query, "ID"), QStringLiteral("2"));
        dialog->btOk->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("2"));
    EXPECT_EQ(clients->OrderByFields(), QStringLiteral("NOME"));
}

// The statement holds :BAIRRO, which has no value of its own in the copied text. The copy can open
// on the two clients of Pinheiros only if the parameter's value is handed over as well.
TEST_F(SqlSearch, TheCallersParametersGoToTheQuery)
{
    std::unique_ptr<TCmDataSet> inBairro = std::make_unique<TCmDataSet>();
    inBairro->setDatabase(demo.module()->dbMain);
    inBairro->setTransaction(demo.module()->trMain);
    inBairro->setSelectSQL(QStringLiteral("select ID, NOME from CLIENTE where BAIRRO = :BAIRRO"));
    // The value is set before open() because the statement cannot be run with the parameter
    // unbound.
    inBairro->setParam(QStringLiteral("BAIRRO"), QStringLiteral("Pinheiros"));
    inBairro->open();
    find<TClsSqlSearchForm>(*inBairro, QString(), [&](TClsSqlSearchForm *dialog) {
        EXPECT_EQ(column(*dialog->Query, QStringLiteral("ID")), (QStringList{"7", "8"}));
        dialog->btCancel->click();
    });
}

TEST_F(SqlSearch, ConditionsNarrowTheQueryNotTheCaller)
{
    const bool chosen = find<TClsSqlSearchForm>(*clients, QString(), [&](TClsSqlSearchForm *dialog) {
        filter(dialog, [&](TClsSqlSearchFiltersForm *filters) {
            EXPECT_EQ(filters->DataSet(), dialog->Query);
            EXPECT_EQ(filters->lbFields->item(1)->text(), QStringLiteral("Razão social"));
            // Rows follow the visible fields: 0 ID, 1 NOME, 2 BAIRRO, 3 CIDADE. The empty line
            // between the two values is dropped, or the sentence would list a third, blank value.
            add(filters, 1, filters->rbLike, QStringLiteral("ltda\n\nlima"));
            add(filters, 2, filters->rbNotEqual, QStringLiteral("Santana"));
            EXPECT_EQ(sentences(filters), (QStringList{"Razão social contém ltda ou lima", "BAIRRO diferente de Santana"}));
            filters->bbtOk->click();
        });
        // Values of one condition are alternatives, while separate conditions must hold together:
        // the name contains "ltda" or "lima", and the district is not Santana. Of the seven
        // records, 2 and 3 drop out and the order by NOME stays.
        EXPECT_EQ(column(*dialog->Query, QStringLiteral("ID")), (QStringList{"6", "8", "1", "7", "5"}));
        // the copy took the caller's settings again
        EXPECT_EQ(dialog->Query->fieldByName(QStringLiteral("NOME"))->displayLabel(), QStringLiteral("Razão social"));
        EXPECT_EQ(dialog->VisibleFields(), (QStringList{"ID", "NOME", "BAIRRO", "CIDADE"}));
        dialog->Query->LocateID(8);
        dialog->btOk->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("8"));
    // The caller still has its seven records: OK passed on the position, not the conditions.
    EXPECT_EQ(clients->recordCount(), 7);
}

TEST_F(SqlSearch, ConditionsLastThroughCancelButNotBeyondTheSearch)
{
    find<TClsSqlSearchForm>(*clients, QString(), [&](TClsSqlSearchForm *dialog) {
        filter(dialog, [&](TClsSqlSearchFiltersForm *filters) {
            // Cancel keeps the condition in the dialog but does not apply it, so the query still
            // has 7 records. The second opening shows the same sentence, and its OK leaves 0
            // records, as none of the seven is in Santos.
            add(filters, 3, filters->rbEqual, QStringLiteral("Santos"));
            filters->bbtCancel->click();
        });
        EXPECT_EQ(dialog->Query->recordCount(), 7);
        filter(dialog, [&](TClsSqlSearchFiltersForm *filters) {
            EXPECT_EQ(sentences(filters), QStringList{"CIDADE igual a Santos"});
            filters->bbtOk->click();
        });
        EXPECT_EQ(dialog->Query->recordCount(), 0);
        dialog->btCancel->click();
    });
    TClsSqlSearchFiltersForm *filters = TClsSqlSearchFiltersForm::Instance();
    // The shared dialog stays after the search has ended, so it must not keep pointing to that
    // search's query.
    EXPECT_EQ(filters->DataSet(), nullptr);
    EXPECT_EQ(filters->FilterCount(), 0);
    find<TClsSqlSearchForm>(*clients, QString(), [&](TClsSqlSearchForm *dialog) {
        filter(dialog, [&](TClsSqlSearchFiltersForm *filters) {
            EXPECT_TRUE(sentences(filters).isEmpty());
            // There is one filter entry for each visible field even when no condition is set,
            // hence 4 entries and no sentence.
            EXPECT_EQ(filters->FilterCount(), 4);
            filters->bbtOk->click();
        });
        EXPECT_EQ(dialog->Query->recordCount(), 7);
        dialog->btCancel->click();
    });
}

TEST_F(SqlSearch, AStatementTheServerRefusesLeavesTheCopyAsItWas)
{
    // A column without alias is named after its function: a condition on it is refused.
    std::unique_ptr<TCmDataSet> withFunction = open(QStringLiteral("select ID, NOME, UPPER(CIDADE) from CLIENTE"));
    withFunction->fieldByName(QStringLiteral("NOME"))->setDisplayLabel(QStringLiteral("Razão social"));
    find<TClsSqlSearchForm>(*withFunction, QStringLiteral("@ID"), [&](TClsSqlSearchForm *dialog) {
        filter(dialog, [&](TClsSqlSearchFiltersForm *filters) {
            // "@ID" hides ID, so row 0 is NOME and row 1 is the UPPER(CIDADE) column, the one the
            // server cannot filter by its name.
            add(filters, 1, filters->rbEqual, QStringLiteral("SÃO PAULO"));
            // The handler is called directly so that the exception reaches EXPECT_THROW without
            // passing through Qt's signal delivery. The modal result stays mrNone, which keeps the
            // dialog open for the user to correct the condition, so the script has to cancel it.
            EXPECT_THROW(filters->bbtOkClick(), std::exception);
            EXPECT_EQ(filters->ModalResult(), mrNone);
            filters->bbtCancel->click();
        });
        // All 8 clients are back with label and hidden ID intact: after the refusal the query is
        // open on its previous statement with its settings.
        EXPECT_EQ(dialog->Query->recordCount(), 8);
        EXPECT_EQ(dialog->Query->fieldByName(QStringLiteral("NOME"))->displayLabel(), QStringLiteral("Razão social"));
        EXPECT_FALSE(dialog->Query->fieldByName(QStringLiteral("ID"))->visible());
        dialog->btCancel->click();
    });
}

TEST_F(SqlSearch, ARecordRegisteredDuringTheSearchIsTheCallersToo)
{
    // The search receives a factory, not a window, so the registration window can be created when
    // btCad is clicked.
    const TFormClass registerClass = [](QWidget *owner) -> QWidget * {
        return TClsForm::Create<RegisterClientWindow>(owner);
    };
    const bool chosen = find<TClsSqlSearchForm>(
        *clients, QString(),
        [&](TClsSqlSearchForm *dialog) {
            dialog->btCad->click();
            EXPECT_EQ(current(*dialog->Query, "ID"), QStringLiteral("100"));
            EXPECT_EQ(dialog->Query->fieldByName(QStringLiteral("NOME"))->displayLabel(), QStringLiteral("Razão social"));
            dialog->btOk->click();
        },
        registerClass);
    EXPECT_TRUE(chosen);
    // The caller was opened before record 100 existed, so OK must bring the new record into it
    // before it can stand there.
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("100"));
}

TEST_F(SqlSearch, LocatesInTheQueryAndTitleClicksKeepTheSettings)
{
    find<TClsSqlSearchForm>(*clients, QString(), [&](TClsSqlSearchForm *dialog) {
        dialog->grdInput->Cell(1)->setText(QStringLiteral("ltda"));
        // Starting on the last record forces the search to wrap. It reports that and goes on from
        // the top, passing record 6, first by name, and stopping at 2. The typed pattern stays in
        // its column.
        dialog->Query->last();
        dialog->btLocate->click();
        EXPECT_EQ(dialog->MessageText(), QStringLiteral("Atingido o fim dos registros, continuando do início"));
        EXPECT_EQ(current(*dialog->Query, "ID"), QStringLiteral("2"));
        EXPECT_EQ(dialog->ColumnPattern(1), QStringLiteral("ltda"));

        // Column 2 is BAIRRO. The click reorders the copy, which keeps its labels, and the caller
        // stays ordered by NOME.
        dialog->grdBrowse->TitleClick(2);
        EXPECT_EQ(column(*dialog->Query, QStringLiteral("BAIRRO")).first(), QStringLiteral("Bela Vista"));
        EXPECT_EQ(dialog->Query->fieldByName(QStringLiteral("NOME"))->displayLabel(), QStringLiteral("Razão social"));
        EXPECT_EQ(clients->OrderByFields(), QStringLiteral("NOME"));
        dialog->btCancel->click();
    });
}

} // namespace
