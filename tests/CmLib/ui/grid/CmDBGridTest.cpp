/*
 * Drives a real grid over the cities table with simulated keys, title clicks and menu actions,
 * then checks both sides: what the grid shows and where the dataset stands. The fixture shows and
 * focuses the grid before each test, because the cell editor is found through the application's
 * focus widget. Grid rows count from 0 and record numbers from 1, so row 2 is record 3 throughout.
 * Tests that replace process-wide state, such as the save dialog or an environment variable, put
 * it back themselves.
 */
#include "tests/CmLib/ui/grid/Cities.h"

#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/export/SaveDialogPresenter.h"
#include "CmLib/ui/grid/CmDBGrid.h"
#include "CmLib/ui/grid/DataSetTableModel.h"
#include "CmLib/ui/grid/GridEditButton.h"
#include "CmLib/ui/grid/GridTitleHeader.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/SpreadsheetReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

namespace {

using orv::ui::toQColor;

// A grid over the cities, shown offscreen and holding the focus.
class CmDBGrid : public Cities
{
protected:
    // The table is closed while AREA becomes its fifth field. The sample is added only after the
    // reopening, since closing a memory table drops its records. AREA is left unset in all four
    // rows.
    void SetUp() override
    {
        Cities::SetUp();
        cities.close();
        cities.addField(QStringLiteral("AREA"), orv::FieldType::Float);
        cities.open();
        addSample();
        cities.first();
        grid.resize(500, 200);
        grid.SetDataSource(&source);
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        // Lets the pending show and activation events run, so the grid has its layout and focus
        // before a test sends keys.
        QApplication::processEvents();
    }

    // The handler is set through a static call and would outlive the fixture, so it is cleared for
    // the next test.
    void TearDown() override { orv::ui::Application::SetExceptionHandler(nullptr); }

    QModelIndex cell(int row, int column) const { return grid.Model()->index(row, column); }
    // Gives the position of the column in the grid's list, or -1 when no column shows that field.
    // Hidden columns are found too, and keep their position.
    int column(const char *fieldName) const
    {
        for (int i = 0; i < grid.Columns()->Count(); ++i)
            if (grid.Columns()->Items(i)->FieldName() == QLatin1String(fieldName))
                return i;
        return -1;
    }
    // Takes the focused widget as the open cell editor. The result is null when the focus is on
    // the grid itself or on another kind of widget, so tests check it before typing.
    QLineEdit *editor() const { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }

    TCmDBGrid grid;
};

// Both directions are covered: selecting row 2 takes the dataset to record 3, last() takes the
// grid to row 3, and the Up key brings the dataset back to record 3.
TEST_F(CmDBGrid, TheCurrentRowAndTheCursorFollowEachOther)
{
    grid.setCurrentIndex(cell(2, 1));
    EXPECT_EQ(cities.recNo(), 3);
    cities.last();
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(grid.currentIndex().column(), 1);  // the column stays
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(cities.recNo(), 3);
}

// One title click has two meanings. Without active ordering it selects a selectable column and
// leaves the records alone; with it, the selection is cleared, the records are sorted and both
// events fire.
TEST_F(CmDBGrid, TitleClicksOrderOnlyWithActiveOrderBy)
{
    int titleClicks = 0;
    int afterOrderBy = 0;
    grid.OnTitleClick = [&](TCmColumn *) { ++titleClicks; };
    grid.OnAfterOrderBy = [&](QObject *sender) {
        EXPECT_EQ(sender, &grid);
        ++afterOrderBy;
    };
    grid.Columns()->Items(column("NOME"))->SetCanSelectTitle(true);
    grid.TitleClick(column("NOME"));
    EXPECT_EQ(grid.SelCols(), QStringList({"NOME"}));
    EXPECT_EQ(titleClicks, 0);
    // The cursor is still on the first record, and that is still Recife, so nothing was sorted.
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Recife"));

    grid.SetActiveOrderBy(true);
    grid.TitleClick(column("NOME"));
    EXPECT_TRUE(grid.SelCols().isEmpty());
    EXPECT_EQ(titleClicks, 1);
    EXPECT_EQ(afterOrderBy, 1);
    EXPECT_TRUE(grid.OrderByAsc());
    // Ascending by name gives Caruaru, João Pessoa, Olinda, Recife. The second click on the same
    // title reverses the order, which brings Recife to row 0.
    EXPECT_EQ(grid.Model()->data(cell(0, column("NOME"))).toString(), QStringLiteral("Caruaru"));
    grid.TitleClick(column("NOME"));
    EXPECT_FALSE(grid.OrderByAsc());
    EXPECT_EQ(grid.Model()->data(cell(0, column("NOME"))).toString(), QStringLiteral("Recife"));
    EXPECT_EQ(grid.horizontalHeader()->cursor().shape(), Qt::PointingHandCursor);
}

// The last row is made current so that rows 0 to 2 show their plain alternating colours. The
// colours are checked twice, as the grid answers them and as it paints them.
TEST_F(CmDBGrid, AlternateRowsStartWithTheAlternateColour)
{
    grid.SetRowAlternate(true);
    grid.setCurrentIndex(cell(3, 0));
    EXPECT_EQ(grid.CellColor(0, 0, false), TColor(0xEAEAEA));
    EXPECT_EQ(grid.CellColor(1, 0, false), clWindow);
    EXPECT_EQ(grid.CellColor(2, 0, false), TColor(0xEAEAEA));
    // The whole current row is highlighted, and only it.
    EXPECT_TRUE(grid.CellHighlighted(cell(3, 2)));
    EXPECT_FALSE(grid.CellHighlighted(cell(2, 2)));
    const QImage picture = grid.viewport()->grab().toImage();
    const QRect first = grid.visualRect(cell(0, 1));
    const QRect second = grid.visualRect(cell(1, 1));
    const QRect current = grid.visualRect(cell(3, 1));
    // The sample point lies two pixels inside the bottom right corner, clear of the cell's edge
    // and of the left-aligned name, so it reads the background.
    EXPECT_EQ(picture.pixelColor(first.right() - 2, first.bottom() - 2), toQColor(0xEAEAEA));
    EXPECT_EQ(picture.pixelColor(second.right() - 2, second.bottom() - 2), toQColor(clWindow));
    EXPECT_EQ(picture.pixelColor(current.right() - 2, current.bottom() - 2), toQColor(clHighlight));
}

// AREA is the last column and Caruaru the last record, so Enter has no cell left to go to. It
// stores the typed value, appends a record as row 4 and goes to its first column.
TEST_F(CmDBGrid, EnterInTheLastCellOfTheLastRecordAppendsOne)
{
    cities.last();
    const int last = grid.Model()->columnCount() - 1;
    grid.setCurrentIndex(cell(3, last));
    grid.edit(grid.currentIndex());
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("12,5"));
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(cities.state(), orv::DataSetState::Insert);
    EXPECT_EQ(grid.Model()->rowCount(), 5);
    EXPECT_EQ(grid.currentIndex(), cell(4, 0));
    EXPECT_NE(editor(), nullptr);  // the editor stays open on the new record
    // Cancelling drops only the appended record. last() then lands on Caruaru again, whose 12,5
    // was posted when the new record was begun.
    cities.cancel();
    cities.last();
    EXPECT_DOUBLE_EQ(field("AREA")->asFloat(), 12.5);
}

// Enter is tried from two places: inside the editor it goes from column 0 to 1 and opens the next
// editor, and on the grid itself it goes from column 1 to 2.
TEST_F(CmDBGrid, EnterMovesToTheNextColumn)
{
    grid.setCurrentIndex(cell(1, 0));
    grid.edit(grid.currentIndex());
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex(), cell(1, 1));
    EXPECT_NE(editor(), nullptr);
    // Escape closes the editor, so that the next key is handled by the grid and not by the line
    // edit.
    QTest::keyClick(editor(), Qt::Key_Escape);
    QTest::keyClick(&grid, Qt::Key_Return);  // outside the editor, as Tab
    EXPECT_EQ(grid.currentIndex(), cell(1, 2));
}

// The dot typed in a float column must come out as the separator of the format settings. The
// expected text is built from that setting, so the test holds for a comma as well as for a dot.
TEST_F(CmDBGrid, EitherSeparatorTypesTheDecimalOneInAFloatColumn)
{
    grid.setCurrentIndex(cell(0, column("AREA")));
    grid.edit(grid.currentIndex());
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), QStringLiteral("1.5"));
    EXPECT_EQ(editor()->text(), QStringLiteral("1") + orv::formatSettings().decimalSeparator + QStringLiteral("5"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    grid.setCurrentIndex(cell(0, column("NOME")));
    grid.edit(grid.currentIndex());
    // Selects the city name already in the editor, so the typed text replaces it instead of being
    // added to it.
    editor()->selectAll();
    QTest::keyClicks(editor(), QStringLiteral("a.b"));
    EXPECT_EQ(editor()->text(), QStringLiteral("a.b"));  // a text column keeps what was typed
}

// The button shares the cell with the editor and is visible only while the editor is open.
// Ctrl+Enter reaches it in both situations, which gives the second click after the editor has
// closed.
TEST_F(CmDBGrid, TheEditButtonSitsBesideTheEditorAndCtrlEnterClicksIt)
{
    int clicks = 0;
    grid.OnEditButtonClick = [&](QObject *) { ++clicks; };
    TCmColumn *name = grid.Columns()->Items(column("NOME"));
    name->SetHasEditButton(true);
    grid.setCurrentIndex(cell(1, column("NOME")));
    grid.edit(grid.currentIndex());
    ASSERT_NE(editor(), nullptr);
    TCmSpeedButton *button = grid.EditButtonProps()->Button();
    EXPECT_TRUE(button->isVisible());
    // QRect's right() is the last pixel inside the rectangle, so the button begins at right() + 1
    // with no gap or overlap. Together the two widths fill the cell.
    EXPECT_EQ(editor()->geometry().right() + 1, button->geometry().left());
    EXPECT_EQ(editor()->width() + button->width(), grid.visualRect(cell(1, column("NOME"))).width());
    QTest::keyClick(editor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_FALSE(button->isVisible());
    QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks, 2);
}

// Giving one column a second line changes the whole grid: it turns read-only, and each row becomes
// twice the height of a single line. The model must agree, so even the ID cell, which has no
// second line, loses its editable flag.
TEST_F(CmDBGrid, ASecondLineMakesTheGridReadOnlyAndTwoLinesHigh)
{
    TCmColumn *name = grid.Columns()->Items(column("NOME"));
    EXPECT_FALSE(grid.MultiLine());
    name->SetSecondLine(QStringLiteral("UF"));
    EXPECT_TRUE(grid.ReadOnly());
    EXPECT_TRUE(grid.MultiLine());
    const int textHeight = QFontMetrics(name->Font()).boundingRect(QStringLiteral("Wg")).height();
    EXPECT_GE(grid.MyRowHeight(), textHeight + 4);
    EXPECT_EQ(grid.rowHeight(0), grid.MyRowHeight() * 2);
    EXPECT_FALSE(grid.Model()->flags(cell(0, 0)).testFlag(Qt::ItemIsEditable));
    // Row 2 is João Pessoa, so the second line under the name carries its UF, PB.
    EXPECT_EQ(grid.Model()->data(cell(2, column("NOME")), orv::DataSetTableModel::SecondLineRole).toString(), QStringLiteral("PB"));
}

// The menu is rebuilt from the state of the fields and columns at that moment. ID is missing from
// the captions because its field is invisible, while the other four columns each get a checkable
// item.
TEST_F(CmDBGrid, ThePopupMenuOffersFontsColoursColumnsAndTheExport)
{
    grid.Columns()->Items(column("ID"))->Field()->setVisible(false);  // fields hidden from the menu
    grid.BuildInternalPopup();
    QStringList captions;
    for (const QAction *action : grid.InternalPopupMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, QStringList({"Alterar Fonte", "Alterar Cor", "-", "NOME", "UF", "OBS", "AREA", "-",
                                     "Exportar Excel (*.xls)..."}));
    // Position 4 is UF: the font and colour items take 0 and 1, the separator 2 and NOME 3.
    // Triggering the item toggles the column, the view's hidden section and the check mark
    // together.
    QAction *state = grid.InternalPopupMenu()->actions().at(4);
    EXPECT_TRUE(state->isChecked());
    state->trigger();
    EXPECT_FALSE(grid.Columns()->Items(column("UF"))->Visible());
    EXPECT_TRUE(grid.isColumnHidden(column("UF")));
    EXPECT_FALSE(state->isChecked());
    state->trigger();
    EXPECT_FALSE(grid.isColumnHidden(column("UF")));

    // Without CanHideColumns, no column items; the export item is never doubled.
    grid.SetCanHideColumns(false);
    grid.BuildInternalPopup();
    captions.clear();
    for (const QAction *action : grid.InternalPopupMenu()->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, QStringList({"Alterar Fonte", "Alterar Cor", "-", "Exportar Excel (*.xls)..."}));
}

// Loaded runs twice to show that the second call finds the export item already there and adds
// neither it nor another separator.
TEST_F(CmDBGrid, AFormsOwnMenuGetsTheExportItemOnceAtLoading)
{
    QMenu formMenu;
    formMenu.addAction(QStringLiteral("Incluir"));
    grid.SetPopupMenu(&formMenu);
    grid.Loaded();
    grid.Loaded();
    QStringList captions;
    for (const QAction *action : formMenu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, QStringList({"Incluir", "-", "Exportar Excel (*.xls)..."}));
}

TEST_F(CmDBGrid, TheExportCommandWritesWhatTheGridShows)
{
    orv::test::TemporaryFolder folder;
    auto dialog = std::make_shared<orv::ScriptedSaveDialogPresenter>();
    // The scripted presenter answers in place of a real dialog, which would block the test.
    // install returns the one it replaced; that one goes back before the assertions, so a failing
    // one cannot leave the script installed.
    const auto previous = orv::SaveDialogPresenter::install(dialog);
    // The answer has no extension, yet the file is read back as cidades.xls: the export command
    // adds it.
    dialog->queueAnswer(folder.filePath(QStringLiteral("cidades")));
    grid.Columns()->Items(column("OBS"))->SetVisible(false);
    grid.ExportExcelClick();
    orv::SaveDialogPresenter::install(previous);
    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(folder.filePath(QStringLiteral("cidades.xls")));
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // One row of titles and four of records. OBS is hidden but keeps its place as an empty cell,
    // so AREA stays in the fifth column.
    ASSERT_EQ(sheet.rows.size(), 5);
    EXPECT_EQ(sheet.rows[0], QStringList({"Código", "NOME", "UF", "", "AREA"}));
    EXPECT_EQ(sheet.rows[3], QStringList({"3", "João Pessoa", "PB", "", ""}));
    // The cursor was on the first record before the export and is still there after it.
    EXPECT_EQ(cities.recNo(), 1);
}

// Two grids with the same object name, under the same window, stand for two runs of a program. The
// second can get its columns only from the settings file, as none are added to it by hand.
TEST_F(CmDBGrid, ColumnSettingsAreKeptBetweenRuns)
{
    orv::test::TemporaryFolder folder;
    // Sends the settings to the temporary folder. The variable belongs to the whole process, so it
    // is removed at the end of the test.
    qputenv("ORV_PROGRAM_DIR", folder.path().toUtf8());
    QWidget window;
    window.setObjectName(QStringLiteral("frmCidades"));
    {
        auto *first = new TCmDBGrid(&window);
        first->setObjectName(QStringLiteral("grdLista"));
        first->SetSaveColumnSettings(true);
        // Called while the grid has no columns and no settings file exists. The columns added
        // below are therefore new, and must be in the file by the time the grid is destroyed.
        first->Loaded();
        TCmColumn *name = first->Columns()->Add();
        name->SetFieldName(QStringLiteral("NOME"));
        name->SetWidth(150);
        first->Columns()->Add()->SetFieldName(QStringLiteral("UF"));
        delete first;
    }
    auto *second = new TCmDBGrid(&window);
    second->setObjectName(QStringLiteral("grdLista"));
    second->SetSaveColumnSettings(true);
    second->SetDataSource(&source);
    second->Loaded();
    ASSERT_EQ(second->Columns()->Count(), 2);
    EXPECT_EQ(second->Columns()->Items(0)->Width(), 150);
    EXPECT_EQ(second->columnWidth(0), 150);
    EXPECT_TRUE(QFileInfo::exists(second->SettingsFileName()));
    EXPECT_TRUE(second->SettingsFileName().startsWith(folder.path() + QStringLiteral("/Config/")));
    // The window's name and the grid's name are joined to make the end of the file name, so
    // changing either one makes a grid lose its kept settings.
    EXPECT_TRUE(second->SettingsFileName().endsWith(QStringLiteral("frmCidadesgrdLista.grd")));
    // Turned off before the delete, so that destroying the second grid has no settings to keep.
    second->SetSaveColumnSettings(false);
    delete second;
    qunsetenv("ORV_PROGRAM_DIR");
}

// The caption has 28 characters, and shortening may remove at most 14 of them. A width of 1000
// removes none, 140 stops before the limit, and 5 is too small for any text, so the limit decides.
TEST(GridTitleHeader, TheCaptionOfTheLastOrderingIsShortenedByAtMostHalf)
{
    const QFontMetrics metrics(QApplication::font());
    const QString caption = QStringLiteral("Data de emissão do protocolo");
    EXPECT_EQ(GridTitleHeader::shortenedCaption(caption, metrics, 1000), caption);
    const QString narrow = GridTitleHeader::shortenedCaption(caption, metrics, 140);
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("...")));
    // chopped(3) takes the dots off again. The remaining text must fit in the 140 pixels less 14
    // and less the width of the dots.
    EXPECT_LE(metrics.horizontalAdvance(narrow.chopped(3)), 140 - 14 - metrics.horizontalAdvance(QStringLiteral("...")));
    EXPECT_GT(narrow.size(), caption.size() / 2 + 3);  // the width stopped it, not the half
    const QString tiny = GridTitleHeader::shortenedCaption(caption, metrics, 5);
    // 28 - 14 leaves the first 14 characters, giving "Data de emissã..." even though it is wider
    // than 5 pixels.
    EXPECT_EQ(tiny, caption.left(caption.size() - caption.size() / 2) + QStringLiteral("..."));
}

} // namespace
