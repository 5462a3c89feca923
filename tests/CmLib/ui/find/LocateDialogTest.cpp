// The find dialog base and the locate dialog over the caller's own dataset.
#include "CmLib/core/data/CmTimer.h"
#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmImage.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/find/ClsLocateForm.h"
#include "CmLib/ui/find/FindInputGrid.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "CmLib/ui/grid/DataSetTableModel.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/Exception.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/CmLib/ui/find/FindFixture.h"
#include "tests/CmLib/ui/find/RegisterClientWindow.h"
#include "tests/support/QtPrinters.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>

namespace {

// A window with a lookup edit of a client's ID, its lookup the locate dialog.
class LookUpWindow : public TClsForm
{
public:
    using TClsForm::TClsForm;
    // Built by CreateLayout, but without a dataset: the test sets that afterwards, before it opens
    // the lookup.
    TCmSpockEdit *edtCliente = nullptr;

protected:
    void CreateLayout() override
    {
        SetClientSize(200, 60);
        edtCliente = Add<TCmSpockEdit>(this, QStringLiteral("edtCliente"), QRect(10, 10, 80, 21));
        edtCliente->SetEditKind(ekLookup);
        // The key field gives the text the edit ends up with: choosing Escola leaves "8" in it,
        // not the name.
        edtCliente->SetLookUpKeyField(QStringLiteral("ID"));
        edtCliente->SetLookUpResultField(QStringLiteral("NOME"));
        edtCliente->SetLookUpShowFields(QStringLiteral("ID;NOME"));
        edtCliente->SetLookUpCaption(QStringLiteral("Escolha o Cliente"));
        // The edit gets the function that runs a find dialog and, separately, the class of the
        // dialog to run. With another form class the same Execute would show another dialog.
        edtCliente->LookUpFunction = &TClsFindForm::Execute;
        edtCliente->LookUpFormClass = FindFormClass<TClsLocateForm>();
    }
};

// Has no order of its own. The order is passed to open apart from the statement, so OrderByFields
// reports it and the tests can see whether the dialog puts it back.
const QString Select = QStringLiteral("select ID, NOME, BAIRRO, CIDADE from CLIENTE");
// The demo clients by name: Ana Paula, Auto Peças, Clínica, Escola, Mercadinho, Padaria,
// Restaurante, Transportadora.
const QStringList ByName = {"6", "2", "3", "8", "4", "1", "7", "5"};

// Each test gets clients freshly opened by name, standing on the first record, ID 6. The tests
// hand find a step that works on the open dialog and must also end it; the result tells whether a
// record was chosen. The dialog moves the caller's own dataset, so the outcome is read from
// clients afterwards.
class Locate : public FindFixture
{
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        clients = open(Select, QStringLiteral("NOME"));
    }

    // Finds the cell by field name, so a test does not depend on which columns are shown. The text
    // is set directly, without key events or focus. A failed ASSERT leaves only this helper, not
    // the test that called it.
    static void type(TClsLocateForm *dialog, const char *field, const QString &text)
    {
        const int input = int(dialog->InputFields().indexOf(QString::fromLatin1(field)));
        ASSERT_GE(input, 0) << field;
        dialog->grdInput->Cell(input)->setText(text);
    }

    // Counts the hidden columns too, unlike the input cells, which exist for shown columns only.
    // With ID hidden, CIDADE is grid column 3 but input cell 2. A field without a column gives -1.
    static int gridColumn(TCmDBGrid *grid, const char *field)
    {
        for (int k = 0; k < grid->Columns()->Count(); ++k)
            if (grid->Columns()->Items(k)->FieldName() == QLatin1String(field))
                return k;
        return -1;
    }

    // Keeps the order of the grid, so a comparison with the expected list checks the order as well
    // as the choice of columns.
    static QStringList shownColumns(TCmDBGrid *grid)
    {
        QStringList shown;
        for (int k = 0; k < grid->Columns()->Count(); ++k)
            if (grid->Columns()->Items(k)->Visible())
                shown << grid->Columns()->Items(k)->FieldName();
        return shown;
    }

    // Owned by the test and only lent to the dialog, so it is still there to be checked once the
    // dialog has gone.
    std::unique_ptr<TCmDataSet> clients;
};

TEST_F(Locate, OnlyADatasetOfTheProgramCanBeSearched)
{
    orv::MemoryDataSet table;
    // Counted before the call and again after the error, to show that a refused dataset leaves no
    // dialog behind.
    const qsizetype windows = QApplication::topLevelWidgets().size();
    try {
        TClsFindForm::Execute(&table, QString(), QStringLiteral("Clientes"), FindFormClass<TClsLocateForm>(), {});
        // Reached only if Execute accepts the table; without it a missing error would pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const orv::Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("LocateForm needs CmDataSet"));
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(Locate, OkKeepsTheChosenRecordEveryOtherEndTheStartOne)
{
    clients->LocateID(4);
    struct Case {
        const char *how;
        std::function<void(TClsLocateForm *)> end;
        bool chosen;
        const char *id;
    };
    // Every case starts on record 4 and moves to 7 while the dialog is open. OK leaves 7 current,
    // and both other ends bring 4 back.
    const Case cases[] = {
        {"OK", [](TClsLocateForm *d) { d->btOk->click(); }, true, "7"},
        {"Fechar", [](TClsLocateForm *d) { d->btCancel->click(); }, false, "4"},
        {"the title bar's close", [](TClsLocateForm *d) { d->close(); }, false, "4"},
    };
    for (const Case &c : cases) {
        // The OK case leaves the dataset on 7, so the start record has to be set again for the
        // next one.
        clients->LocateID(4);
        const bool chosen = find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
            EXPECT_EQ(dialog->StartID(), 4);
            EXPECT_EQ(dialog->DataSet(), clients.get());
            // Moves the dataset from outside the dialog, as a click in the grid would, so that the
            // start record and the current one differ when it ends.
            clients->LocateID(7);
            c.end(dialog);
        });
        EXPECT_EQ(chosen, c.chosen) << c.how;
        EXPECT_EQ(current(*clients, "ID"), QString::fromLatin1(c.id)) << c.how;
        EXPECT_EQ(clients->OrderByFields(), QStringLiteral("NOME")) << c.how;
    }
}

TEST_F(Locate, TheCallersOrderComesBackAfterATitleClick)
{
    const bool chosen = find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        // The title click orders the caller's dataset itself, not a copy, which is why the old
        // order has to be put back when the dialog ends.
        dialog->grdBrowse->TitleClick(gridColumn(dialog->grdBrowse, "CIDADE"));
        EXPECT_NE(clients->OrderByFields(), QStringLiteral("NOME"));
        clients->LocateID(3);
        dialog->btOk->click();
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(clients->OrderByFields(), QStringLiteral("NOME"));
    EXPECT_EQ(column(*clients, QStringLiteral("ID")), ByName);
    // Record 3 was chosen under the other order, so restoring NOME must not lose the position. The
    // check comes after column has read all rows and therefore relies on that helper returning to
    // the current record.
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("3"));
}

TEST_F(Locate, ADoubleClickRightAfterATitleClickChoosesNothing)
{
    const bool chosen = find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        // A double click on a title arrives as a title click followed by a double click. The timer
        // started here marks the half second in which the double click is taken to belong to the
        // title and chooses nothing.
        dialog->grdBrowse->TitleClick(gridColumn(dialog->grdBrowse, "NOME"));
        EXPECT_TRUE(dialog->CmTimer->isActive());
        EXPECT_EQ(dialog->CmTimer->interval(), 500);
        dialog->grdBrowseDblClick();
        EXPECT_EQ(dialog->ModalResult(), mrNone);
        // Calls the timer's handler directly instead of waiting 500 ms. From then on a double
        // click counts as choosing the record.
        dialog->CmTimerTimer();
        dialog->grdBrowseDblClick();
        EXPECT_EQ(dialog->ModalResult(), mrOk);
    });
    EXPECT_TRUE(chosen);
}

TEST_F(Locate, ADoubleClickOnNoRecordsCloses)
{
    // No ID is negative, so the dataset is open but empty. The step below does nothing else to end
    // the dialog, so it is the double click that closes it, and without a record the result is
    // false.
    std::unique_ptr<TCmDataSet> none = open(Select + QStringLiteral(" where ID < 0"));
    EXPECT_FALSE(find<TClsLocateForm>(*none, QString(), [](TClsLocateForm *dialog) { dialog->grdBrowseDblClick(); }));
}

TEST_F(Locate, ANewRecordRegisteredFromTheDialogIsTheOneChosen)
{
    // Without a class for the registering window there is nothing to open, so the button is
    // hidden.
    const bool withoutRegister = find<TClsLocateForm>(*clients, QString(), [](TClsLocateForm *dialog) {
        EXPECT_TRUE(dialog->btCad->isHidden());
        dialog->btCancel->click();
    });
    EXPECT_FALSE(withoutRegister);

    // The form class is a function that makes the window for the owner it is given, so the dialog
    // can open a window type it does not know.
    const TFormClass registerClass = [](QWidget *owner) -> QWidget * {
        return TClsForm::Create<RegisterClientWindow>(owner);
    };
    const bool chosen = find<TClsLocateForm>(
        *clients, QStringLiteral("@ID"),
        [](TClsLocateForm *dialog) {
            EXPECT_FALSE(dialog->btCad->isHidden());
            // RegisterClientWindow posts its record and closes by itself, so the click returns
            // with the registration done and the dialog already moved to client 100.
            dialog->btCad->click();
            EXPECT_EQ(current(*dialog->DataSet(), "ID"), QStringLiteral("100"));
            // Showing the new record must not bring back the ID column that "@ID" took out.
            EXPECT_EQ(shownColumns(dialog->grdBrowse), (QStringList{"NOME", "BAIRRO", "CIDADE"}));
            dialog->btOk->click();
        },
        registerClass);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(current(*clients, "NOME"), QStringLiteral("Zélia Nogueira Ltda"));
    // The eight demo clients and the new one.
    EXPECT_EQ(clients->recordCount(), 9);
}

TEST_F(Locate, TheFieldsTextChoosesTheColumnsAndTheirInputCells)
{
    struct Case {
        const char *fields;
        QStringList shown;
    };
    // Names are compared without regard to case, and an empty text shows every column.
    const Case cases[] = {
        {"", {"ID", "NOME", "BAIRRO", "CIDADE"}},
        {"NOME;cidade", {"NOME", "CIDADE"}},
        {"@ID", {"NOME", "BAIRRO", "CIDADE"}},
        {"@ID;BAIRRO", {"NOME", "CIDADE"}},
    };
    for (const Case &c : cases) {
        find<TClsLocateForm>(*clients, QString::fromLatin1(c.fields), [&](TClsLocateForm *dialog) {
            EXPECT_EQ(shownColumns(dialog->grdBrowse), c.shown) << c.fields;
            EXPECT_EQ(dialog->InputFields(), c.shown) << c.fields;
            // Guards the loop below, which uses the cell number as an index into c.shown. A
            // failure leaves the step, not the whole test.
            ASSERT_EQ(dialog->grdInput->ColumnCount(), c.shown.size()) << c.fields;
            for (int k = 0; k < dialog->grdInput->ColumnCount(); ++k) {
                // Two numberings meet here: k counts the input cells, grid the columns including
                // hidden ones. With "@ID", cell 0 belongs to grid column 1.
                const int grid = gridColumn(dialog->grdBrowse, qPrintable(c.shown[k]));
                EXPECT_EQ(dialog->grdInput->horizontalHeaderItem(k)->text(),
                          dialog->grdBrowse->Columns()->Items(grid)->TitleCaption());
                // Equal widths keep each input cell in line with its column.
                EXPECT_EQ(dialog->grdInput->columnWidth(k), dialog->grdBrowse->columnWidth(grid));
            }
            dialog->btCancel->click();
        });
    }
}

TEST_F(Locate, TheShownColumnsStandSideBySideEachAsWideAsItsTexts)
{
    struct Case {
        const char *fields;
        QStringList whole;   // the columns shown whole, the others share what is left
    };
    // Two or three columns fit whole. All four together do not, so in the last case only ID is
    // held to its full width and the others just have to fit in.
    const Case cases[] = {
        {"ID;NOME", {"ID", "NOME"}},
        {"NOME;BAIRRO;CIDADE", {"NOME", "BAIRRO", "CIDADE"}},
        {"", {"ID"}},
    };
    for (const Case &c : cases) {
        find<TClsLocateForm>(*clients, QString::fromLatin1(c.fields), [&](TClsLocateForm *dialog) {
            TCmDBGrid *grid = dialog->grdBrowse;
            const QFontMetrics metrics(grid->font());
            int total = 0;
            for (const QString &field : shownColumns(grid)) {
                const int k = gridColumn(grid, qPrintable(field));
                // Added before the check for whole columns, so that narrowed columns count towards
                // the total as well.
                total += grid->columnWidth(k);
                if (!c.whole.contains(field))
                    continue;
                // The title is measured in the header's font and the texts in the grid's, over all
                // records and not just the rows in view. The wider of the two is the least the
                // column needs.
                int widest = QFontMetrics(grid->horizontalHeader()->font())
                                 .horizontalAdvance(grid->Columns()->Items(k)->TitleCaption());
                for (const QString &text : column(*clients, field))
                    widest = qMax(widest, metrics.horizontalAdvance(text));
                EXPECT_GE(grid->columnWidth(k), widest + 4) << c.fields << " " << qPrintable(field);
            }
            // Side by side means that no scrolling is needed: the shown columns together fit the
            // visible part of the grid.
            EXPECT_LE(total, grid->viewport()->width()) << c.fields;
            dialog->btCancel->click();
        });
    }
}

TEST_F(Locate, SearchesOnFromTheCurrentRecordAndGoesRound)
{
    using Result = TClsInputFindForm::LocateResult;
    find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        EXPECT_FALSE(dialog->MessageShown());
        // The blanks and the small letters must not matter: "  ltda " has to find the names ending
        // in "Ltda".
        type(dialog, "NOME", QStringLiteral("  ltda "));
        struct Step {
            bool forward;
            const char *id;
            Result result;
        };
        // By name the records run 6, 2, 3, 8, 4, 1, 7, 5, and 2, 8, 1, 7 and 5 match. Each step
        // starts where the last one stopped: after 5 the search goes round to 2, and backwards
        // from 2 only 6 is left, which does not match, so it goes round to 5.
        const Step steps[] = {
            {true, "2", Result::Found},  {true, "8", Result::Found}, {true, "1", Result::Found},
            {true, "7", Result::Found},  {true, "5", Result::Found}, {true, "2", Result::WrappedToFirst},
            {false, "5", Result::WrappedToLast}, {false, "7", Result::Found},
        };
        for (const Step &step : steps) {
            EXPECT_EQ(dialog->Locate(step.forward), step.result) << step.id;
            EXPECT_EQ(current(*clients, "ID"), QString::fromLatin1(step.id));
        }
        // the typed text was trimmed where it was typed
        EXPECT_EQ(dialog->grdInput->CellText(int(dialog->InputFields().indexOf("NOME"))), QStringLiteral("ltda"));
        dialog->btCancel->click();
    });
}

TEST_F(Locate, TheResultLineTellsHowTheSearchWent)
{
    find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        // The last record, 5, matches itself. The search still begins after it, reaches the end
        // and goes on from the start to 2.
        clients->last();
        type(dialog, "NOME", QStringLiteral("ltda"));
        dialog->btLocate->click();
        EXPECT_EQ(dialog->MessageText(), QStringLiteral("Atingido o fim dos registros, continuando do início"));
        EXPECT_FALSE(dialog->imgFimRegistro->isHidden());
        EXPECT_TRUE(dialog->imgNaoEncontrado->isHidden());
        // From 2 the next match, 8, is found without going round, so the earlier message must
        // disappear.
        dialog->btLocate->click();
        EXPECT_FALSE(dialog->MessageShown());

        // Before the first record there is nothing left to search, so going back continues from
        // the end.
        clients->first();
        dialog->btPrior->click();
        EXPECT_EQ(dialog->MessageText(), QStringLiteral("Atingido o início dos registros, continuando do final"));

        // A search that finds nothing must leave the dataset where it was. Record 4 is neither the
        // first nor the last, so a move to either end would show.
        clients->LocateID(4);
        type(dialog, "NOME", QStringLiteral("Nenhum"));
        dialog->btLocate->click();
        EXPECT_EQ(dialog->MessageText(), QStringLiteral("Texto não encontrado"));
        EXPECT_TRUE(dialog->imgFimRegistro->isHidden());
        EXPECT_FALSE(dialog->imgNaoEncontrado->isHidden());
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("4"));

        // Clearing empties the cells and takes the message away, but does not move the record.
        dialog->btClear->click();
        EXPECT_FALSE(dialog->MessageShown());
        EXPECT_EQ(dialog->grdInput->CellText(1), QString());
        // nothing typed: nothing happens, nothing is said
        EXPECT_EQ(dialog->Locate(true), TClsInputFindForm::LocateResult::Nothing);
        EXPECT_FALSE(dialog->MessageShown());
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("4"));
        dialog->btCancel->click();
    });
}

TEST_F(Locate, EveryFilledCellMustMatch)
{
    // "LTDA" alone matches 2, 8, 1, 7 and 5; "pinh" in BAIRRO leaves 8 and 7 of them. The third
    // search therefore goes round from 7 to 8.
    find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        type(dialog, "NOME", QStringLiteral("LTDA"));
        type(dialog, "BAIRRO", QStringLiteral("pinh"));
        dialog->btLocate->click();
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("8"));
        dialog->btLocate->click();
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("7"));
        dialog->btLocate->click();
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("8"));
        dialog->btCancel->click();
    });
}

TEST_F(Locate, TheKeysOfTheInputCells)
{
    const bool chosen = find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        // Key presses go to the widget that has the focus in the active window, so the dialog must
        // be active before any are sent.
        ASSERT_TRUE(orv::test::activate(dialog));
        // All four columns are shown here, so cell 1 is NOME.
        dialog->grdInput->FocusCell(1);
        orv::test::type(QStringLiteral("ltda"));
        EXPECT_EQ(dialog->grdInput->CellText(1), QStringLiteral("ltda"));
        orv::test::press(Qt::Key_Return);
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("2"));
        // The arrows move the record one row while the focus stays in the input cell, whether or
        // not the row matches: 3 does not contain "ltda". The two steps up then go from 3 through
        // 2 to 6.
        orv::test::press(Qt::Key_Down);
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("3"));
        orv::test::press(Qt::Key_Up);
        orv::test::press(Qt::Key_Up);
        EXPECT_EQ(current(*clients, "ID"), QStringLiteral("6"));
        // Ctrl+Enter confirms, whatever default button the dialog has
        orv::test::press(Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("6"));
}

TEST_F(Locate, EscapeIsFechar)
{
    clients->LocateID(1);
    const bool chosen = find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        ASSERT_TRUE(orv::test::activate(dialog));
        // With the focus in the grid rather than in an input cell, Escape must still close the
        // dialog, and the move to record 5 must be undone.
        dialog->grdBrowse->setFocus();
        clients->LocateID(5);
        orv::test::press(Qt::Key_Escape);
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("1"));
}

TEST_F(Locate, AnInputCellSelectsItsColumnAndOrderingKeepsWhatWasTyped)
{
    find<TClsLocateForm>(*clients, QStringLiteral("@ID"), [&](TClsLocateForm *dialog) {
        ASSERT_TRUE(orv::test::activate(dialog));
        type(dialog, "CIDADE", QStringLiteral("paulo"));
        // With ID hidden, cell 2 is CIDADE. Focusing a cell makes the grid's current column
        // follow.
        dialog->grdInput->FocusCell(2);
        EXPECT_EQ(dialog->grdBrowse->currentIndex().column(), gridColumn(dialog->grdBrowse, "CIDADE"));

        // Ordering by another title must rebuild neither the choice of columns nor the cells, and
        // the typed text has to stay.
        dialog->grdBrowse->TitleClick(gridColumn(dialog->grdBrowse, "BAIRRO"));
        EXPECT_EQ(shownColumns(dialog->grdBrowse), (QStringList{"NOME", "BAIRRO", "CIDADE"}));
        EXPECT_EQ(dialog->InputFields(), (QStringList{"NOME", "BAIRRO", "CIDADE"}));
        EXPECT_EQ(dialog->grdInput->CellText(2), QStringLiteral("paulo"));
        // ColumnPattern takes a grid column, not a cell number. It is empty both for NOME, whose
        // cell has no text, and for ID, which is hidden and has no cell.
        EXPECT_EQ(dialog->ColumnPattern(gridColumn(dialog->grdBrowse, "CIDADE")), QStringLiteral("paulo"));
        EXPECT_EQ(dialog->ColumnPattern(gridColumn(dialog->grdBrowse, "NOME")), QString());
        EXPECT_EQ(dialog->ColumnPattern(gridColumn(dialog->grdBrowse, "ID")), QString());
        dialog->btCancel->click();
    });
}

TEST_F(Locate, MatchedPartsOfACellAreDrawnBold)
{
    find<TClsLocateForm>(*clients, QString(), [&](TClsLocateForm *dialog) {
        TCmDBGrid *grid = dialog->grdBrowse;
        const QModelIndex cell = grid->model()->index(0, gridColumn(grid, "NOME"));  // Ana Paula Ferreira Lima
        // Paints the cell through the grid's own delegate into a picture, so two states can be
        // compared without showing or scrolling anything.
        const auto draw = [&] {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, grid->columnWidth(cell.column()), 17);
            QImage image(option.rect.size(), QImage::Format_RGB32);
            QPainter painter(&image);
            grid->itemDelegate()->paint(&painter, option, cell);
            return image;
        };
        const QImage plain = draw();
        type(dialog, "NOME", QStringLiteral("xyz"));
        EXPECT_EQ(draw(), plain) << "a pattern that does not occur draws the text as it was";
        type(dialog, "NOME", QStringLiteral("pAUL"));
        // "pAUL" occurs in "Ana Paula" when case is ignored, so the cell must now look different.
        EXPECT_NE(draw(), plain);
        dialog->btCancel->click();
    });
}

TEST_F(Locate, IsTheLookupOfTheDataAwareEdits)
{
    std::unique_ptr<LookUpWindow> window(TClsForm::Create<LookUpWindow>(nullptr));
    window->edtCliente->SetLookUpDataSet(clients.get());
    ASSERT_TRUE(orv::test::activate(window.get()));
    window->edtCliente->setFocus();
    // Queued before the key press, because the press opens the dialog and returns only when it has
    // closed. The step runs inside the dialog's event loop.
    QTimer::singleShot(0, [this] {
        auto *dialog = shownDialog<TClsLocateForm>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Escolha o Cliente"));
        // The fields come from the edit's SetLookUpShowFields, handed on as the text that chooses
        // the columns.
        EXPECT_EQ(dialog->InputFields(), (QStringList{"ID", "NOME"}));
        type(dialog, "NOME", QStringLiteral("escola"));
        dialog->btLocate->click();
        dialog->btOk->click();
    });
    orv::test::press(Qt::Key_Return, Qt::ControlModifier);
    // Lets pending events finish before the edit's text is read.
    orv::test::settle();
    EXPECT_EQ(window->edtCliente->Text(), QStringLiteral("8"));
    EXPECT_EQ(current(*clients, "ID"), QStringLiteral("8"));
}

} // namespace
