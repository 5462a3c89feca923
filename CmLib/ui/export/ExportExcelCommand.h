#pragma once

#include <QtCore/QString>

#include <functional>

namespace orv {

// The menu command "Exportar Excel (*.xls)..." of the grid and the list view: a save dialog
// for "*.xls"; a name whose extension is not ".xls" (in any case) gets ".xls" appended; an
// existing file is replaced only when the user says so; then the export writes the file. A
// failed export is reported in a message box and leaves the existing file as it was.
// Answers whether the file was written.
bool runExportExcelCommand(const std::function<void(const QString &fileName)> &exportTo);

// The name as the command saves it.
QString excelFileName(const QString &chosen);

} // namespace orv
