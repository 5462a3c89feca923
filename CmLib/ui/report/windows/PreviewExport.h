#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace orv::report {

struct PreparedReport;
struct TextDocument;

// The files the preview saves: the export filters of a graphic report (text, CSV,
// spreadsheet, rich text), and plain text for a text report.

// The filters in the save dialog's form ("caption|patterns|...").
QString graphicExportFilter();
QString textExportFilter();

// The file's bytes for the filter chosen (from 1).
QByteArray graphicExportBytes(const PreparedReport &report, int filterIndex);
// The pages as the preview shows them; Windows-1252, CR LF.
QByteArray textExportBytes(const TextDocument &document);

} // namespace orv::report
