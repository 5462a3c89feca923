#include "ListViewExport.h"

#include "Exception.h"
#include "QtPrinters.h"
#include "SpreadsheetReader.h"
#include "TemporaryFolder.h"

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
