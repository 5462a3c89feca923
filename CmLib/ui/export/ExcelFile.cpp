/*
 * Writes a spreadsheet through a FileSaver in a fixed order: the constructor opens it and writes
 * the first record, writeLabel adds cells, and commit writes the last record and completes the
 * file. Failures surface as orv::Exception.
 */
#include "CmLib/ui/export/ExcelFile.h"

#include "CmLib/ui/export/ExcelRecords.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileSaver.h"

#include <QtCore/QLocale>

namespace orv {

ExcelFile::ExcelFile(const QString &fileName)
    : m_fileName(fileName)
    , m_file(std::make_unique<FileSaver>(fileName))
{
    if (!m_file->open())
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(fileName, m_file->errorString()));
    excel::writeBof(*m_file);
}

ExcelFile::~ExcelFile() = default;

void ExcelFile::checkRecordCount(int records)
{
    // Exactly maxRow records still fit: they take rows 1 to maxRow, below the titles in row 0.
    if (records > excel::maxRow) {
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        throw Exception(QStringLiteral("A planilha comporta no máximo %1 registros; há %2 para exportar.")
                            .arg(brazil.toString(excel::maxRow), brazil.toString(records)));
    }
}

void ExcelFile::writeLabel(int column, int row, const QString &text)
{
    WriteExcelLabel(*m_file, column, row, text);
}

void ExcelFile::commit()
{
    // The end record must go in before the saver commits, or the finished file would lack it.
    excel::writeEof(*m_file);
    if (!m_file->commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, m_file->errorString()));
}

} // namespace orv
