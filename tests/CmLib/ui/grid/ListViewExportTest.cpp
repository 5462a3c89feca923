/*
 * Exports small tree widgets to a spreadsheet file in a temporary folder, then reads the file back
 * and compares it cell by cell, header row first. One part covers columns hidden by their width
 * and items with missing texts; the other covers a last column whose texts exceed one cell, which
 * is either refused or continued to the right.
 */
#include "CmLib/ui/grid/ListViewExport.h"

#include "platform/rtl/Exception.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SpreadsheetReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(ListViewExport, CaptionsAndSubItemsOfTheColumnsWideEnoughToSee)
{
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Portador"), QStringLiteral("Oculta"), QStringLiteral("Protocolos"), QStringLiteral("Última sincronização")});
    list.header()->setMinimumSectionSize(0);  // as the list view does: layouts hide columns by width
    list.setColumnWidth(0, 120);
    // One pixel counts as hidden: the caption and texts come out empty, but the column keeps its
    // place so that the later ones do not shift.
    list.setColumnWidth(1, 1);
    list.setColumnWidth(2, 60);
    list.setColumnWidth(3, 140);
    new QTreeWidgetItem(&list, {QStringLiteral("João"), QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("03/02/2024 10:15")});
    new QTreeWidgetItem(&list, {QStringLiteral("Márcia"), QStringLiteral("y")});  // fewer sub-items
    orv::test::TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("portadores.xls"));
    orv::exportListViewToExcel(path, list);
    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.rows, QList<QStringList>({{"Portador", "", "Protocolos", "Última sincronização"},
                                              {"João", "", "12", "03/02/2024 10:15"},
                                              {"Márcia", "", "", ""}}));
}

} // namespace

namespace {

// A log of statements: the last column's texts may be longer than a cell holds.
class LongStatements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list.setHeaderLabels({QStringLiteral("Event Time"), QStringLiteral("Event Text")});
        new QTreeWidgetItem(&list, {QStringLiteral("10:00:00.001"), QStringLiteral("select 1")});
        new QTreeWidgetItem(&list, {QStringLiteral("10:00:00.002"), longText});
        new QTreeWidgetItem(&list, {QStringLiteral("10:00:00.003"), QString()});
    }

    static constexpr int cell = 0xFFFF - 8;  // the most a text cell holds
    // Two full cells and three characters over, 2 * 65527 + 3 = 131057 in all. Each piece has its
    // own filling, so a cut in the wrong place shows.
    const QString longText = QString(cell, u'a') + QString(cell, u'é') + QStringLiteral("fim");
    QTreeWidget list;
    // Declared before the path, whose initialiser uses it: members are initialised in the order of
    // declaration.
    orv::test::TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("log.xls"));
};

TEST_F(LongStatements, AreRefusedUnlessTheListAsksToContinueThem)
{
    EXPECT_THROW(orv::exportListViewToExcel(path, list), orv::Exception);
    // The refusal must not leave a partly written file behind.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(LongStatements, GoOnInTheNextCellsOfTheirRow)
{
    orv::exportListViewToExcel(path, list, orv::LongLastColumn::ContinueInNextCells);
    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 4);
    // The longest text needs three cells, so with the time every row read back is four cells wide,
    // the header and short rows filled up with empty ones.
    EXPECT_EQ(sheet.rows[0], QStringList({"Event Time", "Event Text", "", ""}));
    EXPECT_EQ(sheet.rows[1], QStringList({"10:00:00.001", "select 1", "", ""}));
    EXPECT_EQ(sheet.rows[2], QStringList({"10:00:00.002", QString(cell, u'a'), QString(cell, u'é'), "fim"}));
    // Joined again, the pieces give the whole text: nothing is lost or doubled at the cuts.
    EXPECT_EQ(sheet.rows[2].mid(1).join(QString()), longText);
    EXPECT_EQ(sheet.rows[3], QStringList({"10:00:00.003", "", "", ""}));
}

} // namespace
