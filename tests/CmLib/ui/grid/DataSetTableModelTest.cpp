/*
 * Exercises the table model that stands between a dataset and a view. Changes made through the
 * dataset must reach the model as the right signals and rows, and a row chosen or a cell written
 * through the model must reach the dataset. Reading cells must leave the cursor alone. A model
 * tester watches every test of the fixture and aborts on an inconsistent signal, so a test can
 * fail there before reaching its own expectations.
 */
#include "tests/CmLib/ui/grid/Cities.h"

#include "CmLib/ui/grid/DataSetTableModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

namespace {

class GridModel : public Cities
{
protected:
    // The table is filled and put on its first record before the model is attached, so each test
    // starts with four rows and current row 0.
    void SetUp() override
    {
        Cities::SetUp();
        addSample();
        cities.first();
        model.setDataSource(&source);
    }

    QString cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model.data(model.index(row, column), role).toString();
    }

    QStringList names() const
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << cell(row, 1);
        return result;
    }

    // Uses the fixture's column list, which is empty at first, so the model shows default columns
    // until a test adds its own.
    orv::DataSetTableModel model{&columns};
    // Checks every signal the model sends against what it answers, as views rely on.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(GridModel, DefaultColumnsShowTheVisibleFieldsAndCellsLeaveTheCursor)
{
    // Takes effect through the reopening below, which leaves ID, NOME and UF as columns. The
    // records are lost on closing and have to be added again.
    field("OBS")->setVisible(false);
    cities.close();
    cities.open();
    addSample();
    cities.setRecNo(2);
    ASSERT_EQ(model.columnCount(), 3);
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    EXPECT_EQ(names(), QStringList({"Recife", "Olinda", "João Pessoa", "Caruaru"}));
    EXPECT_EQ(cell(3, 0), QStringLiteral("4"));
    // The mask drops the vertical part of the alignment: numbers go to the right and text to the
    // left.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // All four names were read above, yet the cursor is still on record 2, which is row 1.
    EXPECT_EQ(cities.recNo(), 2);
    EXPECT_EQ(model.currentRow(), 1);
}

TEST_F(GridModel, LayoutColumnsKeepTheirIndexAndTitles)
{
    addColumn(QStringLiteral("UF"))->SetTitleCaption(QStringLiteral("Estado"));
    addColumn(QStringLiteral("NADA"));
    addColumn(QStringLiteral("NOME"))->SetVisible(false);
    // The hidden column and the one without a field both count, so a column's index in the model
    // is the same as in the layout.
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Estado"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NADA"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("PE"));
    EXPECT_EQ(cell(0, 1), QString());  // a column without field shows nothing
    EXPECT_EQ(cell(2, 2), QStringLiteral("João Pessoa"));
    // The layout's columns stay when the dataset opens again.
    cities.close();
    cities.open();
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(GridModel, TheCursorAndTheCurrentRowFollowEachOther)
{
    QSignalSpy moved(&model, &orv::DataSetTableModel::currentRowChanged);
    model.setCurrentRow(2);
    EXPECT_EQ(cities.recNo(), 3);
    cities.last();
    cities.prior();
    EXPECT_EQ(model.currentRow(), 2);
    // One signal for each move: to row 2 by the model, to row 3 by last() and back to row 2 by
    // prior().
    ASSERT_EQ(moved.size(), 3);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 2);
    EXPECT_EQ(moved.at(1).at(0).toInt(), 3);
    EXPECT_EQ(moved.at(2).at(0).toInt(), 2);
    model.setCurrentRow(7);  // past the rows: nothing moves
    EXPECT_EQ(cities.recNo(), 3);
}

TEST_F(GridModel, TheRecordBeingEditedShowsItsBuffer)
{
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCurrentRow(1);
    cities.edit();
    field("NOME")->setAsString(QStringLiteral("Olinda Alta"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Olinda Alta"));
    EXPECT_FALSE(changed.isEmpty());
    cities.cancel();
    EXPECT_EQ(cell(1, 1), QStringLiteral("Olinda"));

    // A cell written through the model moves the cursor there and edits the field.
    EXPECT_TRUE(model.setData(model.index(3, 2), QStringLiteral("AL")));
    EXPECT_EQ(cities.state(), orv::DataSetState::Edit);
    EXPECT_EQ(cities.recNo(), 4);
    EXPECT_EQ(cell(3, 2), QStringLiteral("AL"));
    // Moving on posts it.
    model.setCurrentRow(0);
    EXPECT_EQ(cities.state(), orv::DataSetState::Browse);
    EXPECT_EQ(cell(3, 2), QStringLiteral("AL"));
}

// Inserting and cancelling must be announced as one row added and one removed. A reset would also
// give the right contents, but would make views lose their state, so the test demands that none
// was sent.
TEST_F(GridModel, AnInsertedRecordIsARowOfItsOwnUntilCancelled)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setCurrentRow(1);
    cities.insert();
    ASSERT_EQ(inserted.size(), 1);
    // Argument 0 of rowsInserted is the parent and argument 1 the first new row. The record is
    // inserted before Olinda and takes row 1.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.currentRow(), 1);
    field("NOME")->setAsString(QStringLiteral("Nova"));
    EXPECT_EQ(names(), QStringList({"Recife", "Nova", "Olinda", "João Pessoa", "Caruaru"}));
    cities.cancel();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(names(), QStringList({"Recife", "Olinda", "João Pessoa", "Caruaru"}));

    cities.append();
    field("NOME")->setAsString(QStringLiteral("Nova"));
    cities.post();  // the row stays, now stored
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(names().last(), QStringLiteral("Nova"));
    EXPECT_EQ(reset.size(), 0);
}

// Leaving an inserted record changes the rows under the one chosen. In the second case the rows
// are Recife, the new one, Olinda, João Pessoa and Caruaru; choosing row 3 cancels the insertion,
// and João Pessoa becomes row 2. The model must therefore go to the record that was chosen, not to
// the row number.
TEST_F(GridModel, ChoosingAnotherRowWhileInsertingFindsTheSameRecord)
{
    struct Case {
        const char *what;
        bool typed;     // a typed record is posted, an untouched one cancelled
        int chosenRow;  // among the rows shown with the inserted one at row 1
        QString expected;
    };
    const Case cases[] = {
        {"cancelled, row before", false, 0, "Recife"},
        {"cancelled, row after", false, 3, "João Pessoa"},
        {"posted, row after", true, 3, "João Pessoa"},
        {"posted, last row", true, 4, "Caruaru"},
    };
    for (const Case &c : cases) {
        model.setCurrentRow(1);
        cities.insert();
        if (c.typed) {
            field("ID")->setAsInteger(99);
            field("NOME")->setAsString(QStringLiteral("Nova"));
        }
        model.setCurrentRow(c.chosenRow);
        EXPECT_EQ(field("NOME")->asString(), c.expected) << c.what;
        EXPECT_EQ(model.currentRow(), cities.recNo() - 1) << c.what;
        if (c.typed) {
            // Removes the posted record, so the next case starts again from the four cities.
            ASSERT_TRUE(cities.locate(QStringLiteral("ID"), 99)) << c.what;
            cities.deleteRecord();
        }
    }
}

TEST_F(GridModel, ClosingEmptiesTheModelAndOpeningFillsIt)
{
    cities.close();
    EXPECT_EQ(model.rowCount(), 0);
    // A closed dataset has no current row, which is told apart from row 0 by -1.
    EXPECT_EQ(model.currentRow(), -1);
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
    cities.open();
    addSample();
    EXPECT_EQ(model.rowCount(), 4);
    model.setDataSource(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
