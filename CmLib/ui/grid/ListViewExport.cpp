/*
 * Copies the visible columns of a tree widget's top-level items into a spreadsheet, captions
 * first. The item count is checked before the ExcelFile is made, and commit comes last, after
 * every cell has been written.
 */
#include "CmLib/ui/grid/ListViewExport.h"

#include "CmLib/ui/export/ExcelFile.h"
#include "CmLib/ui/export/ExcelRecords.h"

#include <QtWidgets/QTreeWidget>

namespace orv {

namespace {

// A text cut into cells, each as long as a cell holds (every character is one byte of the
// sheet's code page).
QStringList cellTexts(const QString &text)
{
    QStringList cells;
    for (qsizetype at = 0; at < text.size(); at += excel::maxTextBytes)
        cells << text.mid(at, excel::maxTextBytes);
    // An empty text still gives one empty cell, so the caller writes a label for it like for the
    // others.
    return cells.isEmpty() ? QStringList{QString()} : cells;
}

} // namespace

void exportListViewToExcel(const QString &fileName, const QTreeWidget &list, LongLastColumn longTexts)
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
    const bool continueLast = longTexts == LongLastColumn::ContinueInNextCells && !shown.isEmpty();
    for (int j = 0; j < items; ++j) {
        const QTreeWidgetItem *item = list.topLevelItem(j);
        for (int i : std::as_const(shown)) {
            // The last shown column, not the list's last: with column 3 as the last shown, a text
            // of three pieces in the first item fills columns 3, 4 and 5 of row 1. No other text
            // is written there, since later columns are hidden or too narrow.
            if (continueLast && i == shown.last()) {
                const QStringList cells = cellTexts(item->text(i));
                for (int k = 0; k < cells.size(); ++k)
                    file.writeLabel(i + k, j + 1, cells[k]);
            } else {
                file.writeLabel(i, j + 1, item->text(i));
            }
        }
    }
    file.commit();
}

} // namespace orv
