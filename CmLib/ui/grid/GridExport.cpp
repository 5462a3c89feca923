/*
 * Copies a grid's shown columns and its dataset's records into a spreadsheet file. One walk over
 * the columns, forEachShownColumn, serves both the titles and the records, so the two stay in
 * line. The commit comes last, after the rows are written, so a failure on the way never reaches
 * it.
 */
#include "CmLib/ui/grid/GridExport.h"

#include "CmLib/ui/export/ExcelFile.h"
#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace orv {

namespace {

QString cellText(const Field *field)
{
    return field->isBlob() ? field->asString() : field->displayText();
}

// Walks the shown columns in collection order with the spreadsheet column of each one and,
// with multi-line rows, of its second line.
template <typename Visit>
void forEachShownColumn(const TCmDBGridColumns &columns, bool multiLine, Visit visit)
{
    int shift = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        const TCmColumn *column = columns.Items(i);
        if (!column->Visible())
            continue;
        // With multiLine and columns 0, 1 and 2 of which 1 is hidden, column 0 goes to sheet
        // columns 0 and 1, column 2 to 3 and 4, and sheet column 2 stays empty.
        const int sheetColumn = i + shift;
        if (multiLine)
            ++shift;
        visit(column, sheetColumn, multiLine ? i + shift : -1);
    }
}

} // namespace

void exportGridToExcel(const QString &fileName, const TCmDBGridColumns &columns, DataSet *dataSet, bool multiLine)
{
    // A missing or closed dataset counts as no records, so the file holds just the titles.
    const int records = dataSet && dataSet->active() ? dataSet->displayCount() : 0;
    ExcelFile::checkRecordCount(records);
    ExcelFile file(fileName);
    forEachShownColumn(columns, multiLine, [&](const TCmColumn *column, int sheetColumn, int secondColumn) {
        file.writeLabel(sheetColumn, 0, column->TitleCaption());
        if (secondColumn >= 0 && column->SecondLineField())
            file.writeLabel(secondColumn, 0, column->SecondLineField()->displayLabel());
    });
    for (int row = 1; row <= records; ++row) {
        // Records count from 1, which matches the sheet rows because row 0 holds the titles.
        const DataSet::RecordScope scope(dataSet, row);
        forEachShownColumn(columns, multiLine, [&](const TCmColumn *column, int sheetColumn, int secondColumn) {
            file.writeLabel(sheetColumn, row, column->Field() ? cellText(column->Field()) : QString());
            if (secondColumn >= 0 && column->SecondLineField())
                file.writeLabel(secondColumn, row, cellText(column->SecondLineField()));
        });
    }
    file.commit();
}

} // namespace orv
