/*
 * Writes grid contents to a spreadsheet and compares the rows read back with those the grid would
 * show. The first tests fix where hidden columns and second lines go, and which records are
 * included, even one still being inserted. The last covers what does not fit in the format: the
 * export must throw and leave the file already at that path as it was.
 */
#include "tests/CmLib/ui/grid/Cities.h"

#include "CmLib/ui/grid/GridExport.h"
#include "platform/rtl/Exception.h"
#include "tests/support/SpreadsheetReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>

namespace {

class GridExport : public Cities
{
protected:
    void SetUp() override
    {
        Cities::SetUp();
        path = folder.filePath(QStringLiteral("cidades.xls"));
    }

    // Exports and reads the file back with another program.
    QList<QStringList> exported(bool multiLine = false)
    {
        // Connects the columns to the dataset's fields on each call, as tests add their columns
        // after SetUp.
        columns.Bind(&cities);
        orv::exportGridToExcel(path, columns, &cities, multiLine);
        const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(path);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
        return sheet.rows;
    }

    orv::test::TemporaryFolder folder;
    QString path;
};

TEST_F(GridExport, HiddenColumnsLeaveTheirSpreadsheetColumnEmpty)
{
    addSample();
    cities.setRecNo(3);
    // The columns are in another order than the fields, so the expected rows show that the layout
    // decides the order. The ID title is the field's display label.
    addColumn(QStringLiteral("NOME"));
    addColumn(QStringLiteral("UF"))->SetVisible(false);
    addColumn(QStringLiteral("ID"));
    addColumn(QStringLiteral("OBS"));
    EXPECT_EQ(exported(), QList<QStringList>({{"NOME", "", "Código", "OBS"},
                                              {"Recife", "", "1", "capital"},
                                              {"Olinda", "", "2", ""},
                                              {"João Pessoa", "", "3", ""},
                                              {"Caruaru", "", "4", ""}}));
    EXPECT_EQ(cities.recNo(), 3);  // read without moving the cursor
}

TEST_F(GridExport, MultiLineRowsPlaceEachSecondLineBesideItsValue)
{
    addSample();
    addColumn(QStringLiteral("NOME"))->SetSecondLine(QStringLiteral("UF"));
    addColumn(QStringLiteral("OBS"))->SetVisible(false);
    addColumn(QStringLiteral("ID"));
    // NOME and its second line take columns 0 and 1; the hidden OBS column 2 is left out with
    // no second-line cell; ID takes column 3 (it has no second line to write).
    EXPECT_EQ(exported(true), QList<QStringList>({{"NOME", "UF", "", "Código"},
                                                  {"Recife", "PE", "", "1"},
                                                  {"Olinda", "PE", "", "2"},
                                                  {"João Pessoa", "PB", "", "3"},
                                                  {"Caruaru", "PE", "", "4"}}));
}

TEST_F(GridExport, TheRowsAreTheOnesTheGridShows)
{
    addColumn(QStringLiteral("NOME"));
    EXPECT_EQ(exported(), QList<QStringList>({{"NOME"}}));  // an empty dataset: the titles only

    addSample();
    cities.setRecNo(2);
    cities.edit();
    field("NOME")->setAsString(QStringLiteral("Olinda Alta"));
    cities.append();  // posts the edit
    field("NOME")->setAsString(QStringLiteral("Nova"));
    // Five rows, as the unposted Nova is already a row of the grid. Olinda Alta shows that append
    // posted the edit begun before it.
    EXPECT_EQ(exported(), QList<QStringList>({{"NOME"}, {"Recife"}, {"Olinda Alta"}, {"João Pessoa"}, {"Caruaru"}, {"Nova"}}));
    // The record being inserted is still being inserted.
    EXPECT_EQ(cities.state(), orv::DataSetState::Insert);
    EXPECT_EQ(field("NOME")->asString(), QStringLiteral("Nova"));
}

// Two refusals are tried over an existing file, a memo of 70,000 characters and one record too
// many. Its old contents are compared after each, so a partly written file would be noticed.
TEST_F(GridExport, WhatTheFileCannotHoldIsRefusedAndTheOldFileKept)
{
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    auto contents = [this] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    addColumn(QStringLiteral("OBS"));
    add(1, QStringLiteral("Recife"), QStringLiteral("PE"), QString(70000, QLatin1Char('x')));
    columns.Bind(&cities);
    EXPECT_THROW(orv::exportGridToExcel(path, columns, &cities, false), orv::Exception);
    EXPECT_EQ(contents(), QByteArray("anterior"));

    cities.deleteRecord();
    // Holds back the notices to the data source while the 65,536 records are added one by one.
    cities.disableControls();
    for (int id = 1; id <= 65536; ++id) {
        cities.append();
        field("ID")->setAsInteger(id);
        cities.post();
    }
    cities.enableControls();
    // The sheet has 65,536 rows and the titles take one, which leaves 65,535 for records. A try
    // block is used instead of EXPECT_THROW because the message, with both numbers, is checked
    // too.
    try {
        orv::exportGridToExcel(path, columns, &cities, false);
        FAIL() << "65,536 records exported";
    } catch (const orv::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A planilha comporta no máximo 65.535 registros; há 65.536 para exportar."));
    }
    EXPECT_EQ(contents(), QByteArray("anterior"));
}

} // namespace
