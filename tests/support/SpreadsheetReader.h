#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace orv::test {

// The first sheet of a spreadsheet file as another program reads it: Debian's python3-xlrd
// (installed by scripts/install-deps), with the texts taken as Windows-1252. Each row is
// padded to the sheet's widest row with empty texts. A file xlrd refuses fails the test
// that reads it, with xlrd's message.
struct Spreadsheet {
    QList<QStringList> rows;
    QString error;  // empty when the file was read
};

Spreadsheet readSpreadsheet(const QString &path);

} // namespace orv::test
