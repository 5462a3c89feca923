#pragma once

#include <QtCore/QString>

#include <memory>

namespace orv {

class FileSaver;

// A spreadsheet file written whole or not at all (FileSaver): the records go to a temporary
// file in the chosen file's folder, which takes the chosen name only when commit() completes.
// Until then, and whenever writing fails, a file already there keeps its contents.
class ExcelFile
{
public:
    // Creates the temporary file and writes the beginning-of-file record; raises
    // orv::Exception when the file cannot be created.
    explicit ExcelFile(const QString &fileName);
    // Without a completed commit the temporary file is removed.
    ~ExcelFile();
    ExcelFile(const ExcelFile &) = delete;
    ExcelFile &operator=(const ExcelFile &) = delete;

    // Refuses, before anything is written, a sheet of more records than its rows can number
    // (row 0 holds the titles).
    static void checkRecordCount(int records);

    void writeLabel(int column, int row, const QString &text);
    // Writes the end-of-file record and gives the file its name; raises, saying why, when the
    // file could not be written whole.
    void commit();

private:
    QString m_fileName;
    std::unique_ptr<FileSaver> m_file;
};

} // namespace orv
