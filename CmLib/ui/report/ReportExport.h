#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <vector>

namespace orv::report {

struct PreparedReport;

// The export filters the preview offers, over the texts of the prepared pages. A page's texts
// are read in rows: texts whose tops lie within half a millimetre, left to right.
std::vector<std::vector<QStringList>> reportRows(const PreparedReport &report);   // pages, rows, texts

// Plain text: each text at the column of its left edge (2 mm a column), a form feed between
// pages; Windows-1252, CR LF.
QByteArray exportText(const PreparedReport &report);
// CSV with "," between fields, fields quoted when they hold the separator, a quote or a line
// break; one line per row; Windows-1252, CR LF.
QByteArray exportCsv(const PreparedReport &report);
// A spreadsheet (BIFF2 worksheet of text cells): one sheet row per row, one cell per text.
QByteArray exportSpreadsheet(const PreparedReport &report);
// Rich text: one paragraph per row, tabs between texts, a page break between pages.
QByteArray exportRichText(const PreparedReport &report);

} // namespace orv::report
