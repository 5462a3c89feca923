/*
 * Checks the list view's export from two sides: the menu item that offers it and the spreadsheet
 * it writes. The menu steps are repeated on purpose, since each must add the item only once.
 */
#include "CmLib/ui/grid/CmListView.h"

#include "CmLib/ui/grid/CmDBGrid.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SpreadsheetReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

// Writes separators as "-", so one string list compares both the items and their grouping.
QStringList captions(const QMenu &menu)
{
    QStringList result;
    for (const QAction *action : menu.actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

TEST(CmListView, ItsMenusGainTheExportItemOnce)
{
    TCmListView list;
    // Emitted by hand, as no menu is shown here; the item is added in answer to this signal.
    emit list.InternalPopupMenu()->aboutToShow();
    emit list.InternalPopupMenu()->aboutToShow();
    EXPECT_EQ(captions(*list.InternalPopupMenu()), QStringList({"-", "Exportar Excel (*.xls)..."}));

    // A form's menu gets it at loading, unless one of its items already holds the text.
    QMenu formMenu;
    formMenu.addAction(QStringLiteral("Atualizar"));
    list.SetPopupMenu(&formMenu);
    list.Loaded();
    list.Loaded();
    EXPECT_EQ(captions(formMenu), QStringList({"Atualizar", "-", "Exportar Excel (*.xls)..."}));
    QMenu other;
    // The existing text has a mnemonic and a shortcut around the caption and still counts as the
    // export item.
    other.addAction(QStringLiteral("&Exportar Excel (*.xls)... (F9)"));
    list.SetPopupMenu(&other);
    list.Loaded();
    EXPECT_EQ(other.actions().size(), 1);
}

TEST(CmListView, ExportsItsReport)
{
    TCmListView list;
    list.setHeaderLabels({QStringLiteral("Portador"), QStringLiteral("Código")});
    // A column of width zero is left out of the report altogether, with no empty cell in its
    // place.
    list.setColumnWidth(1, 0);
    new QTreeWidgetItem(&list, {QStringLiteral("Zé Carlos"), QStringLiteral("7")});
    orv::test::TemporaryFolder folder;
    const QString path = folder.filePath(QStringLiteral("lista.xls"));
    ASSERT_TRUE(list.ExportToExcel(path));
    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.rows, QList<QStringList>({{"Portador"}, {"Zé Carlos"}}));
}

} // namespace
