// PDB files against bytes written by hand from the layout (big-endian header of 78 bytes,
// 8-byte record entries, two pad bytes, AppInfo, SortInfo, record data).

#include "components/pfg/ModifiedMemoryStream.h"
#include "components/pfg/VodaDbFile.h"
#include "platform/rtl/Exception.h"
#include "tests/support/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// "PROTOCOLO" and 23 NULs: the 32-byte name field.
const char *const kName = "50524f544f434f4c4f" "0000000000000000000000000000000000000000000000";

// A failed open is recorded but does not stop the caller, which then works on an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// ASSERT_TRUE leaves only this helper, not the test that called it. The bytes are flushed when f
// closes on return, so the file can be loaded straight after the call.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// GoogleTest builds a new fixture for each test, so no test sees another's files.
class DbFile : public testing::Test
{
protected:
    QString path(const char *name) const { return dir.path() + u'/' + QLatin1StringView(name); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(DbFile, EmptyFileIsHeaderAndPadBytes)
{
    {
        // Nothing calls Save here: the file is written as pdb is destroyed, so the block must
        // close before the bytes are read back.
        TpfgVodaDbFile pdb(path("empty.pdb"), true);
        pdb.Name = QStringLiteral("PROTOCOLO");
        pdb.Version = 256;
        pdb.DbType = 0x44415441;
        pdb.Creator = 0x766B3337;
    }
    const QByteArray expected = hex(kName) + hex(
        "0000" "0100"                   // attributes, version
        "00000000" "00000000" "00000000" // creation, modification, backup
        "00000000"                      // modification number
        "00000000" "00000000"           // AppInfo, SortInfo offsets
        "44415441" "766b3337"           // type DATA, creator vk37
        "00000000" "00000000" "0000"    // seed, next list, 0 records
        "0000");                        // pad
    EXPECT_EQ(readAll(path("empty.pdb")).toHex(), expected.toHex());
    EXPECT_EQ(expected.size(), 80);
}

TEST_F(DbFile, OneRecordWithAppInfo)
{
    {
        TpfgVodaDbFile pdb(path("one.pdb"), true);
        pdb.Name = QStringLiteral("PROTOCOLO");
        pdb.CreationDate = orv::encodeDate(1970, 1, 2) + orv::encodeTime(0, 0, 1);
        pdb.ModificationNumber = 7;
        // With one entry AppInfo starts at 78 + 8 + 2 = 88 (0x58). Its 10 bytes put the record at
        // 98 (0x62), and 5 bytes of data end the file at 103.
        pdb.AppInfo().Write("0123456789", 10);
        pdb.SetRecordCount(1);
        // The arguments are index, attributes, size, data, category and unique ID. The ID fills
        // the three bytes after the attribute byte.
        pdb.SetRecord(0, 0x40, 5, "ABCDE", 2, 0x123456);
    }
    const QByteArray expected = hex(kName) + hex(
        "0000" "0000"
        "00015181" "00000000" "00000000"  // 1970-01-02 00:00:01 is 86401 s
        "00000007"
        "00000058" "00000000"             // AppInfo at 88
        "00000000" "00000000"
        "00000000" "00000000" "0001"
        "00000062" "42" "123456"          // record at 98, attributes 0x40 + category 2
        "0000"
        "30313233343536373839"            // AppInfo
        "4142434445");                    // record
    const QByteArray written = readAll(path("one.pdb"));
    EXPECT_EQ(written.toHex(), expected.toHex());
    EXPECT_EQ(written.size(), 103);

    TpfgVodaDbFile back(path("one.pdb"), false);
    EXPECT_EQ(back.Name, QStringLiteral("PROTOCOLO"));
    EXPECT_EQ(back.CreationDate, orv::encodeDate(1970, 1, 2) + orv::encodeTime(0, 0, 1));
    // A stored 0 comes back as 0.0, no date, rather than as 1 January 1970.
    EXPECT_EQ(back.ModificationDate, 0.0);
    EXPECT_EQ(back.AppInfo().Bytes(), QByteArray("0123456789"));
    EXPECT_EQ(back.SortInfo().Size(), 0);
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back.RecordData(0), QByteArray("ABCDE"));
    EXPECT_EQ(back.RecordAttributes(0), 0x42);
    EXPECT_EQ(back.RecordUniqueID(0), 0x123456u);
}

TEST_F(DbFile, LoadMeasuresRecordsFromTheNextEntryWithData)
{
    // Three entries: the second has no data; AppInfo sits at its stored offset 106, two
    // bytes after the pad bytes, and runs to SortInfo at 109, which runs to the first record.
    const QByteArray file = hex(kName) + hex(
        "0000" "0001" "00000000" "00000000" "00000000" "00000000"
        "0000006a" "0000006d"
        "44415441" "766b3337" "00000000" "00000000" "0003"
        "0000006f" "40" "000001"
        "00000000" "00" "000002"
        "00000072" "01" "000003"
        "0000" "eeee"
        "616161"   // AppInfo "aaa"
        "7373"     // SortInfo "ss"
        "787878"   // record 1
        "7a7a");   // record 3
    writeAll(path("gaps.pdb"), file);
    TpfgVodaDbFile pdb(path("gaps.pdb"), false);
    EXPECT_EQ(pdb.AppInfo().Bytes(), QByteArray("aaa"));
    EXPECT_EQ(pdb.SortInfo().Bytes(), QByteArray("ss"));
    ASSERT_EQ(pdb.RecordCount(), 3);
    // The second entry has offset 0 and is passed over when the length is worked out: 0x72 - 0x6f
    // = 3 bytes. The last record has no later entry and runs to the end of the file, 116 - 114 = 2
    // bytes.
    EXPECT_EQ(pdb.RecordData(0), QByteArray("xxx"));
    EXPECT_FALSE(pdb.RecordHasData(1));
    EXPECT_EQ(pdb.RecordUniqueID(1), 2u);
    EXPECT_EQ(pdb.RecordData(2), QByteArray("zz"));
    EXPECT_EQ(pdb.RecordAttributes(2), 0x01);
}

TEST_F(DbFile, LinkedRecordListsAreRefused)
{
    // 32 bytes of name and 46 zero bytes make a bare 78-byte header. The next-list field is
    // big-endian at offset 72, so setting its last byte makes it 1.
    QByteArray file = hex(kName) + QByteArray(46, '\0');
    file[72 + 3] = 1;   // next record list
    writeAll(path("linked.pdb"), file);
    try {
        TpfgVodaDbFile pdb(path("linked.pdb"), false);
        FAIL();
    } catch (const EPDBError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The PDB read system cannot support PDB files that contain multiple linked record lists"));
    }
}

TEST_F(DbFile, NamesAreCutTo31Characters)
{
    {
        TpfgVodaDbFile pdb(path("long.pdb"), true);
        pdb.Name = QString(40, u'N');
    }
    const QByteArray written = readAll(path("long.pdb"));
    // The last of the field's 32 bytes is kept for the NUL, so 31 of the 40 characters fit.
    EXPECT_EQ(written.left(32), QByteArray(31, 'N') + '\0');
    EXPECT_EQ(TpfgVodaDbFile(path("long.pdb"), false).Name, QString(31, u'N'));
}

TEST_F(DbFile, RecordAttributeByte)
{
    TpfgVodaDbFile pdb(path("attr.pdb"), true);
    pdb.SetRecordCount(3);
    // The low four bits of the stored byte hold the category, so 0x08 cannot stay where it is:
    // 0x48 gives 0x40 + 0x80, and category 3 makes 0xC3.
    pdb.SetRecord(0, 0x48, 1, "x", 3, 1);   // archived (0x08) also sets 0x80
    pdb.SetRecord(1, 0x10, 1, "x", 15, 2);
    EXPECT_EQ(pdb.RecordAttributes(0), 0xC3);
    EXPECT_EQ(pdb.RecordAttributes(1), 0x1F);
    EXPECT_FALSE(pdb.RecordHasData(2));
    pdb.SetRecordCount(1);
    EXPECT_EQ(pdb.RecordCount(), 1);
}

TEST_F(DbFile, PdbDates)
{
    // 0 means no date in both directions, so 0.0 passes although a real date before 1970 throws.
    EXPECT_EQ(DateTimeToPdbSeconds(0.0), 0u);
    EXPECT_EQ(PdbSecondsToDateTime(0), 0.0);
    EXPECT_EQ(DateTimeToPdbSeconds(orv::encodeDate(1970, 1, 2) + orv::encodeTime(0, 0, 1)), 86401u);
    EXPECT_EQ(PdbSecondsToDateTime(86401), orv::encodeDate(1970, 1, 2) + orv::encodeTime(0, 0, 1));
    EXPECT_THROW(DateTimeToPdbSeconds(orv::encodeDate(1969, 12, 31)), EPDBError);
}

TEST_F(DbFile, DateBefore1970LeavesTheFileEmpty)
{
    TpfgVodaDbFile pdb(path("old.pdb"), true);
    pdb.BackupDate = orv::encodeDate(1965, 5, 1);
    try {
        pdb.Save();
        FAIL();
    } catch (const EPDBError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The specified date \"01/05/1965\" is outside the valid date range"));
    }
    EXPECT_EQ(readAll(path("old.pdb")).size(), 0);
    // pdb writes once more when it is destroyed; with the bad date still in place that write would
    // meet the same error.
    pdb.BackupDate = 0;
}

TEST_F(DbFile, ACopyThatDoesNotFitOnTheDiskLeavesTheOneBeforeWhole)
{
    const QString file = path("copia.pdb");
    const auto copyOf = [&](int records) {
        TpfgVodaDbFile pdb(file, true);
        pdb.SetRecordCount(records);
        // Each record is 50 bytes of one letter, so a file of n records takes 80 + 58n bytes: 196
        // for two, 1240 for twenty.
        for (int i = 0; i < records; ++i)
            pdb.SetRecord(i, 0x40, 50, QByteArray(50, char('a' + i)).constData(), 0, quint32(i + 1));
        pdb.Save();
    };
    copyOf(2);
    const QByteArray before = readAll(file);
    try {
        // The limit is 196 + 100 = 296 bytes, far below the 1240 that twenty records need. It
        // lives only inside the try block and ends before the file is read again.
        const orv::test::FileSizeLimit full(before.size() + 100);
        copyOf(20);
        ADD_FAILURE() << "a copy cut short was reported as written";
    } catch (const orv::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("I/O error: Não há espaço suficiente no disco."));
    }
    EXPECT_EQ(readAll(file), before);
    // The folder must hold the old copy alone, with no partly written file beside it; QDir::Hidden
    // makes dot files count too.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"copia.pdb"});
}

TEST_F(DbFile, ACopyThatDoesNotFitOnTheDiskIsAnInputOutputError)
{
    // Small enough to be written only when the file closes, where a failure would go unseen
    // and the signature tool would read the records cut short.
    TpfgVodaDbFile pdb(path("cheio.pdb"), true);
    pdb.SetRecordCount(20);
    for (int i = 0; i < 20; ++i)
        pdb.SetRecord(i, 0x40, 50, QByteArray(50, char('a' + i)).constData(), 0, quint32(i + 1));
    // Declared after pdb, so it is destroyed first and pdb's own destruction runs outside the
    // limit.
    const orv::test::FileSizeLimit full(500);
    try {
        pdb.Save();
        ADD_FAILURE() << "a copy cut short was reported as written";
    } catch (const orv::Exception &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("I/O error: "))) << e.message().toStdString();
    }
}
