/*
 * Runs a short Python script on the file and turns the JSON it prints into rows of texts; a failed
 * run gives an error and no rows.
 */
#include "tests/support/SpreadsheetReader.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

namespace orv::test {

namespace {

// Debian's interpreter, where the package installs xlrd (a python3 earlier on the PATH
// may be another installation without it).
const char *const python = "/usr/bin/python3";

// Each cell goes through str(), and xlrd gives numbers as floats, so a cell holding 5 arrives as
// "5.0".
const char *const script = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], encoding_override="cp1252")
sheet = book.sheet_by_index(0)
print(json.dumps([[str(sheet.cell_value(r, c)) for c in range(sheet.ncols)] for r in range(sheet.nrows)]))
)";

} // namespace

Spreadsheet readSpreadsheet(const QString &path)
{
    Spreadsheet sheet;
    QProcess process;
    process.start(QString::fromLatin1(python), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // Also taken when the interpreter cannot start or needs more than 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        sheet.error = QStringLiteral("xlrd: ") + process.errorString() + QLatin1Char(' ')
                      + QString::fromUtf8(process.readAllStandardError());
        return sheet;
    }
    // json.dumps escapes non-ASCII characters, so the output does not depend on the locale.
    const QJsonDocument document = QJsonDocument::fromJson(process.readAllStandardOutput());
    for (const QJsonValue &row : document.array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        sheet.rows << cells;
    }
    return sheet;
}

} // namespace orv::test
