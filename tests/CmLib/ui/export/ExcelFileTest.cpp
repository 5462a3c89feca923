/*
 * Checks what an export leaves on the disk, whether it completes or fails. Each test starts with
 * an older file already at the target path, so a lost or half-written one shows up. Labels go
 * through orv::ExcelFile and reach the target only on commit; an object destroyed without it has
 * to leave the old file and nothing else. A finished sheet is read back by a separate reader,
 * while failures are judged by the old bytes, the folder's listing and the message.
 */
#include "CmLib/ui/export/ExcelFile.h"

#include "platform/rtl/Exception.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SpreadsheetReader.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// Shares its name with the class under test, so the tests have to write orv::ExcelFile in full.
class ExcelFile : public ::testing::Test
{
protected:
    // The local QFile closes at the end of this method, so the old bytes are on disk before a test
    // starts.
    void SetUp() override
    {
        path = folder.filePath(QStringLiteral("lista.xls"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("planilha anterior");
    }

    // A file that cannot be opened reads as empty, which fails the comparison with the old text
    // instead of stopping the test.
    QByteArray contents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files); }

    orv::test::TemporaryFolder folder;
    QString path;
};

// Labels take the column first and the row second. The last row gets only column 1, and its
// unwritten first cell has to read back as an empty text.
TEST_F(ExcelFile, ACompletedFileReplacesTheOldOneAndReadsBack)
{
    {
        // The inner block destroys the writer before the sheet is read and the folder listed, so
        // any cleanup of its own is done by then.
        orv::ExcelFile file(path);
        file.writeLabel(0, 0, QStringLiteral("Nome"));
        file.writeLabel(1, 0, QStringLiteral("Endereço"));
        file.writeLabel(0, 1, QStringLiteral("João"));
        file.writeLabel(1, 1, QStringLiteral("Praça da Sé, 1"));
        file.writeLabel(1, 2, QStringLiteral("só a segunda coluna"));
        EXPECT_EQ(contents(), QByteArray("planilha anterior"));  // not before the commit
        file.commit();
    }
    const orv::test::Spreadsheet sheet = orv::test::readSpreadsheet(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.rows, QList<QStringList>({{"Nome", "Endereço"},
                                              {"João", "Praça da Sé, 1"},
                                              {"", "só a segunda coluna"}}));
    EXPECT_EQ(filesInFolder(), QStringList({"lista.xls"}));
}

TEST_F(ExcelFile, AFailedExportLeavesTheOldFileAndNoTemporaryOne)
{
    {
        orv::ExcelFile file(path);
        file.writeLabel(0, 0, QStringLiteral("Nome"));
        // 70,000 characters are more than a cell can hold, so the write throws; the block then
        // ends without a commit, as an export broken off midway would.
        EXPECT_THROW(file.writeLabel(0, 1, QString(70000, QLatin1Char('x'))), orv::Exception);
    }
    EXPECT_EQ(contents(), QByteArray("planilha anterior"));
    EXPECT_EQ(filesInFolder(), QStringList({"lista.xls"}));
}

// The labels alone take 5,390 bytes: 12 for each record plus 41 or 42 characters of text. That is
// well past the 1,024 allowed, so the sheet cannot be written whole.
TEST_F(ExcelFile, ASheetThatDoesNotFitOnTheDiskLeavesTheOldFileAndSaysWhy)
{
    try {
        orv::ExcelFile file(path);
        for (int row = 0; row < 100; ++row)
            file.writeLabel(0, row, QStringLiteral("Linha %1 de uma planilha maior que o disco").arg(row));
        // Set after the rows are handed over, so that commit is the call that has to notice the
        // lack of room and throw.
        const orv::test::FileSizeLimit full(1024);
        file.commit();
        FAIL() << "a sheet cut short was reported as written";
    } catch (const orv::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível gravar o arquivo %1: Não há espaço suficiente no disco.").arg(path));
    }
    EXPECT_EQ(contents(), QByteArray("planilha anterior"));
    EXPECT_EQ(filesInFolder(), QStringList({"lista.xls"}));
}

// The constructor itself has to throw, before any label is written, so a caller learns of a bad
// path at once.
TEST_F(ExcelFile, AFileThatCannotBeCreatedIsReported)
{
    const QString missing = folder.filePath(QStringLiteral("não existe/lista.xls"));
    try {
        orv::ExcelFile file(missing);
        FAIL() << "created in a missing folder";
    } catch (const orv::Exception &e) {
        // Only the start of the message is compared; the wording of a reason after the path is
        // left open.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível criar o arquivo ") + missing)) << e.message().toStdString();
    }
}

// The check is static and needs no file, so it can run before an export begins. Rows are numbered
// 0 to 65,535, which makes 65,536 of them, and the limit on records is one less.
TEST_F(ExcelFile, MoreRecordsThanRowsAreRefusedUpFront)
{
    EXPECT_NO_THROW(orv::ExcelFile::checkRecordCount(65535));
    try {
        orv::ExcelFile::checkRecordCount(65536);
        FAIL() << "65,536 records accepted";
    } catch (const orv::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A planilha comporta no máximo 65.535 registros; há 65.536 para exportar."));
    }
}

} // namespace
