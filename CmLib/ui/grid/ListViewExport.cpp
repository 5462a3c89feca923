#include "ListViewExport.h"

#include "ExcelFile.h"

#include <QtWidgets/QTreeWidget>

namespace orv {

void exportListViewToExcel(const QString &fileName, const QTreeWidget &list)
{
    const int items = list.topLevelItemCount();
    ExcelFile::checkRecordCount(items);
    const QTreeWidgetItem *header = list.headerItem();
    QList<int> shown;
    for (int i = 0; i < list.columnCount(); ++i)
        if (!list.isColumnHidden(i) && list.columnWidth(i) > 1)
            shown << i;
    ExcelFile file(fileName);
    for (int i : std::as_const(shown))
        file.writeLabel(i, 0, header->text(i));
    for (int j = 0; j < items; ++j) {
        const QTreeWidgetItem *item = list.topLevelItem(j);
        for (int i : std::as_const(shown))
            file.writeLabel(i, j + 1, item->text(i));
    }
    file.commit();
}

} // namespace orv
