#pragma once

#include <QtCore/QString>

class TCmDBGridColumns;

namespace orv {

class DataSet;

// Writes what a grid shows to a spreadsheet file: row 0 the titles, then one row per record,
// read without moving the cursor (the record being edited or inserted as it is shown). Each
// column keeps its index, so a hidden column leaves its spreadsheet column empty; with
// multiLine every shown column takes two spreadsheet columns, its value and its second
// line's. Memo and other blob fields give their whole text, other fields their display text.
//
// A sheet of more records than the format can number is refused before anything is written;
// on any failure the chosen file is left as it was. Errors raise orv::Exception.
void exportGridToExcel(const QString &fileName, const TCmDBGridColumns &columns, DataSet *dataSet, bool multiLine);

} // namespace orv
