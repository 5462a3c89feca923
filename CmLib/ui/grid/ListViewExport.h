#pragma once

#include <QtCore/QString>

class QTreeWidget;

namespace orv {

// Writes a list view's report to a spreadsheet file: row 0 the captions of the columns wider
// than 1 pixel, then one row per item (its caption in column 0, its sub-items beside it); each
// column keeps its index, so a column too narrow to see leaves its spreadsheet column empty.
// An item with fewer sub-items than columns gives empty cells. More items than the format can
// number are refused before anything is written; on any failure the chosen file is left as
// it was. Errors raise orv::Exception.
//
// A text longer than a cell holds is refused, unless the list asks that the texts of its
// last column continue in the cells after it (a log of long statements): the text then fills
// its cell and goes on in the next cells of its row.
enum class LongLastColumn { Refuse, ContinueInNextCells };
void exportListViewToExcel(const QString &fileName, const QTreeWidget &list,
                           LongLastColumn longTexts = LongLastColumn::Refuse);

} // namespace orv
