/*
 * Flushes error records to INI files in a temporary folder and reads them back. The type of the
 * record list selects the folder, Log/EXCEPTION or Log/DBA, and the moment given to ErrorLogFile
 * names the file. A flush writes the records not yet marked Written and marks them, so one list
 * can be flushed repeatedly without repeating entries.
 */
#include "CmLib/core/data/ErrorLogFile.h"
#include "CmLib/core/data/LogError.h"
#include "CmLib/core/data/LogErrorDataBase.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

// A fixed moment makes file and section names predictable: this one gives 20260309_140507.INI.
const QDateTime moment(QDate(2026, 3, 9), QTime(14, 5, 7));

TEST(ErrorLogFile, SameSecondSameFileOwnSections)
{
    orv::test::TemporaryFolder folder;
    const QString program = folder.path() + "/";
    QList<TLogError> records{{"Primeiro erro", moment, "ESTACAO01", "", false}};
    orv::ErrorLogFile(program, {"Principal", "Protocolos"}, moment).flush(records);
    // The first record is already marked Written, so the second flush adds just this one. Its
    // section would have the same name, hence the suffix (2), and its line break is stored as a
    // tag to stay on one INI line.
    records.append({"Segundo erro\r\nsegunda linha", moment, "ESTACAO01", "", false});
    orv::ErrorLogFile(program, {"Principal"}, moment).flush(records);
    orv::ErrorLogFile(program, {}, moment).flush(records);  // nothing left: no new section

    orv::IniFile file(program + "Log/EXCEPTION/20260309_140507.INI");
    EXPECT_EQ(file.sections(), (QStringList{"OCORRENCIA EM 09/03/2026 14:05:07", "OCORRENCIA EM 09/03/2026 14:05:07 (2)"}));
    EXPECT_EQ(file.readString(u"OCORRENCIA EM 09/03/2026 14:05:07", u"FORMS", ""), "Principal|Protocolos|");
    EXPECT_EQ(file.readString(u"OCORRENCIA EM 09/03/2026 14:05:07 (2)", u"MESSAGE", ""), "Segundo erro</br>segunda linha");
    EXPECT_EQ(file.readString(u"OCORRENCIA EM 09/03/2026 14:05:07 (2)", u"FORMS", ""), "Principal|");
    EXPECT_TRUE(records[0].Written && records[1].Written);
}

TEST(ErrorLogFile, DatabaseFileCountsTheWholeListAndWritesTheNewOnes)
{
    orv::test::TemporaryFolder folder;
    const QString program = folder.path() + "/";
    QList<TLogErrorDataBase> records;
    // Records 0 and 1 start as already written. The third gets the section ERROR(2), after its
    // zero-based place in the list, and code -204 - 2 = -206.
    for (int i = 0; i < 3; ++i)
        records.append({-204 - i, QString("erro %1").arg(i), moment, "/dados/orv.gdb", "ESTACAO01", "", i < 2});
    // The file is named after the flush, one second later, while DATETIME keeps the record's own
    // moment.
    orv::ErrorLogFile(program, {}, moment.addSecs(1)).flush(records);
    orv::IniFile file(program + "Log/DBA/20260309_140508.INI");
    EXPECT_EQ(file.sections(), (QStringList{"CABECALHO", "ERROR(2)"}));
    EXPECT_EQ(file.readString(u"CABECALHO", u"QUANTIDADE", ""), "3");
    EXPECT_EQ(file.readString(u"ERROR(2)", u"DATETIME", ""), "09/03/2026 14:05:07");
    EXPECT_EQ(file.readString(u"ERROR(2)", u"SQLCODE", ""), "-206");
}

TEST(ErrorLogFile, ALogThatDoesNotFitOnTheDiskKeepsItsRecordsAndSaysWhy)
{
    orv::test::TemporaryFolder folder;
    const QString program = folder.path() + "/";
    QList<TLogError> records{{QString(500, u'x'), moment, "ESTACAO01", "", false}};
    QString error;
    try {
        // The limit lasts until the try block ends, and the 500-character message cannot fit in
        // 100 bytes.
        const orv::test::FileSizeLimit full(100);
        orv::ErrorLogFile(program, {}, moment).flush(records);
    } catch (const orv::Exception &e) {
        error = e.message();
    }
    const QString file = program + "Log/EXCEPTION/20260309_140507.INI";
    EXPECT_EQ(error, "Não foi possível gravar o arquivo de log " + file + ": Não há espaço suficiente no disco.");
    // A failed write leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(records[0].Written);   // for the next flush
}

} // namespace
