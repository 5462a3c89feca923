// The remote table against the stand-in Zaza Desktop libraries: Carlos's handheld is a
// folder of PDB files that the tests fill and read directly.

#include "components/pfg/ModifiedMemoryStream.h"
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaDbFile.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaMisc.h"
#include "components/pfg/VodaRemoteTable.h"
#include "components/pfg/VodaSyncError.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

using orv::test::HandheldRecord;
using orv::test::strings;

namespace {

const QString kDb = QStringLiteral("TESTE");

class RemoteTable : public testing::Test
{
protected:
    // The desktop folder is shared by the tests of one process, so a database or fail-once.txt
    // left behind by an earlier test is removed before the table is set up. Both fields are
    // strings, which makes a record two NUL-terminated texts, the form that strings() builds.
    void SetUp() override
    {
        orv::test::removeHandheldDb(kDb);
        QFile::remove(orv::test::desktopHome() + QStringLiteral("/fail-once.txt"));
        table.SetTableName(kDb);
        table.SetCreatorID(QStringLiteral("vk37"));
        table.FieldDefs()->Add(QStringLiteral("ID"), ptString);
        table.FieldDefs()->Add(QStringLiteral("NOME"), ptString);
    }

    // The second record's attribute byte 0x41 splits into the flag 0x40 in the high nibble and
    // category 1 in the low one; the other two have no flags and category 0. The filter tests rely
    // on this difference. The IDs are given explicitly, so the fixture hands out none of its own.
    void putThree(const QByteArray &appInfo = {})
    {
        orv::test::putHandheldDb(kDb, {{strings({"1", "ANA"}), 0x00, 0x100},
                                       {strings({"2", "RUI"}), 0x41, 0x101},
                                       {strings({"3", "EVA"}), 0x00, 0x102}}, appInfo);
    }

    // Reads the table's current field values, not the handheld: index 0 is ID and 1 is NOME, in
    // the order SetUp added them.
    QString value(int index) { return (*table.Fields())[index]->AsString(); }

    // True when the stand-in's pending failure for that function was used up by a call.
    static bool failureConsumed(const char *function)
    {
        return !orv::zaza::FaultInjection::take(function).has_value();
    }

    // Turns an exception into its text so that one EXPECT_EQ checks both that it was raised and
    // what it says. Exceptions not derived from orv::Exception pass through and fail the test; a
    // call that raises nothing yields a text that no test expects.
    template <typename F>
    static QString errorOf(F &&f)
    {
        try {
            f();
        } catch (const orv::Exception &e) {
            return e.message();
        }
        return QStringLiteral("(no exception)");
    }

    TpfgVodaRemoteTable table;
};

} // namespace

TEST_F(RemoteTable, FreshTableDefaults)
{
    // A separate table is needed because the fixture's own already has a name, a creator and
    // fields.
    TpfgVodaRemoteTable fresh;
    EXPECT_EQ(fresh.GetState(), TpfgVodaTable::dsInactive);
    EXPECT_EQ(fresh.CurrentIndex(), -1);
    EXPECT_EQ(fresh.Version(), 256);
    EXPECT_EQ(fresh.TableType(), QStringLiteral("DATA"));
    EXPECT_EQ(fresh.GetCategoryFilter(), -1);
    EXPECT_FALSE(fresh.GetActive());
    // Before the first open the record ID has all bits set, unlike the 0 reported once an open
    // table has run past its end.
    EXPECT_EQ(fresh.GetRecordID(), 0xFFFFFFFFu);
}

TEST_F(RemoteTable, WalksEveryRecordInOrder)
{
    putThree();
    QStringList events;
    table.OnBeforeOpen = [&](TpfgVodaTable *) { events << "before open"; };
    table.OnAfterOpen = [&](TpfgVodaTable *) { events << "after open"; };
    table.OnAfterRecChange = [&](TpfgVodaTable *) { events << "moved"; };
    table.Open();
    // Open already stands on the first record, yet it does not fire the record-change event.
    EXPECT_EQ(events, (QStringList{"before open", "after open"}));
    EXPECT_EQ(table.GetState(), TpfgVodaTable::dsBrowse);
    EXPECT_EQ(table.GetRecordCount(), 3);

    QStringList seen;
    // The field was defined as "NOME"; the lower-case lookup works because names are compared
    // without regard to case.
    for (table.First(); !table.Eof(); table.Next())
        seen << value(0) + u':' + table.FieldByName(QStringLiteral("nome"))->AsString();
    EXPECT_EQ(seen, (QStringList{"1:ANA", "2:RUI", "3:EVA"}));
    // Record numbers count from 0, so 3 is one past the last of three records, and no record ID is
    // left to report there.
    EXPECT_EQ(table.GetRecNo(), 3);
    EXPECT_EQ(table.GetRecordID(), 0u);
    // One event comes from First and three from Next; the last Next fires too, although it only
    // reaches the end.
    EXPECT_EQ(events.count("moved"), 4);

    // The index is zero-based, so 1 selects RUI, whose category is the low nibble of 0x41. Index 4
    // lies outside 0 to 2 and is refused with the number in the message.
    table.ReadRecordByIndex(1);
    EXPECT_EQ(value(1), QStringLiteral("RUI"));
    EXPECT_EQ(table.GetRecordCategory(), 1);
    EXPECT_EQ(table.GetRecordID(), 0x101u);
    EXPECT_EQ(errorOf([&] { table.ReadRecordByIndex(4); }), QStringLiteral("The Record Number \"4\" could not be found"));
    EXPECT_THROW(table.Prior(), ENotImplError);
}

TEST_F(RemoteTable, OpeningReadsTheFirstRecordAtOnce)
{
    putThree();
    table.Open();
    // No call to First is made here: Open alone fills the field values and the record ID, and a
    // loop may start straight from it.
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(value(1), QStringLiteral("ANA"));
    EXPECT_EQ(table.GetRecordID(), 0x100u);
}

TEST_F(RemoteTable, InsertPostAppendsAndStandsAtTheEnd)
{
    putThree();
    table.Open();
    table.Insert();
    EXPECT_EQ(table.GetState(), TpfgVodaTable::dsInsert);
    table.FieldByName(QStringLiteral("ID"))->SetAsString(QStringLiteral("4"));
    table.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("João"));
    table.Post();
    EXPECT_EQ(table.GetState(), TpfgVodaTable::dsBrowse);
    // The position after the post equals the record count, one past the new record's index 3,
    // while GetRecordID still returns the ID the new record received.
    EXPECT_EQ(table.GetRecNo(), 4);
    EXPECT_EQ(table.GetRecordCount(), 4);
    const uint32_t newId = table.GetRecordID();
    EXPECT_NE(newId, 0u);

    table.Next();   // does not advance after a post: reads at the end and stays there
    EXPECT_EQ(table.GetRecNo(), 4);
    EXPECT_TRUE(table.Eof());
    table.Close();

    const auto records = orv::test::handheldRecords(kDb);
    ASSERT_EQ(records.size(), 4);
    // Field texts are stored as Latin-1, so ã is the single byte 0xE3: "4", NUL, four letters and
    // NUL make 7 bytes. The length is passed explicitly because the literal contains a NUL in the
    // middle.
    EXPECT_EQ(records[3].data, QByteArray("4\0Jo\xe3o\0", 7));
    EXPECT_EQ(records[3].uniqueId, newId);
}

TEST_F(RemoteTable, EditPostReplacesTheRecord)
{
    putThree();
    table.Open();
    // Moves from ANA to RUI, so that the edit hits a record with a category and an ID worth
    // checking afterwards.
    table.Next();
    table.Edit();
    table.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("RUTE"));
    table.Post();
    table.Close();
    const auto records = orv::test::handheldRecords(kDb);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[1].data, strings({"2", "RUTE"}));
    EXPECT_EQ(records[1].uniqueId, 0x101u);
    // The mask drops the flag nibble, leaving the check to the category alone.
    EXPECT_EQ(records[1].attributes & 0x0F, 1);   // category kept
}

TEST_F(RemoteTable, EditPostNextMovesOn)
{
    putThree();
    table.Open();
    QStringList seen;
    // After an edit is posted, Next does advance, unlike after an insert. The size limit ends the
    // loop if the position ever stopped moving, so a regression shows as a wrong list and not as
    // an endless test.
    for (table.First(); !table.Eof() && seen.size() < 4; table.Next()) {
        seen << value(0);
        table.Edit();
        // The old value is read after Edit, which works because Edit leaves the current field
        // values in place: "ANA" becomes "ana".
        table.FieldByName(QStringLiteral("NOME"))->SetAsString(value(1).toLower());
        table.Post();
    }
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));
    table.Close();
    const auto records = orv::test::handheldRecords(kDb);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2].data, strings({"3", "eva"}));
}

TEST_F(RemoteTable, StateErrors)
{
    putThree();
    // Moving needs an open table, whereas CreateTable and DeleteTable below need a closed one.
    EXPECT_EQ(errorOf([&] { table.First(); }), QStringLiteral("The operation requires the table to be open"));
    table.Open();
    const QString notEditing = QStringLiteral("Cannot perform this operation whilst in edit mode");
    EXPECT_EQ(errorOf([&] { table.Post(); }), notEditing);
    EXPECT_EQ(errorOf([&] { table.Cancel(); }), notEditing);
    EXPECT_EQ(errorOf([&] { table.CreateTable(); }), QStringLiteral("The operation requires the table to be closed"));
    EXPECT_EQ(errorOf([&] { table.DeleteTable(); }), QStringLiteral("The operation requires the table to be closed"));
    // While an edit is pending, moving is refused; Cancel ends the edit and returns the table to
    // browsing, after which the remaining checks can run.
    table.Edit();
    EXPECT_EQ(errorOf([&] { table.First(); }), notEditing);
    EXPECT_EQ(errorOf([&] { table.Next(); }), notEditing);
    table.Cancel();
    EXPECT_EQ(table.GetState(), TpfgVodaTable::dsBrowse);

    // Valid filters run from -1 to 14. The value -1 is the default, under which records of
    // different categories are walked together; 15 is refused although a four-bit category could
    // hold it.
    EXPECT_EQ(errorOf([&] { table.SetCategoryFilter(15); }), QStringLiteral("The category number \"15\" is invalid"));
    EXPECT_NO_THROW(table.SetCategoryFilter(14));
    EXPECT_NO_THROW(table.SetCategoryFilter(0));
    EXPECT_NO_THROW(table.SetCategoryFilter(-1));

    table.SetReadOnly(true);
    // The refusal comes as soon as a field is assigned, without waiting for Post.
    EXPECT_EQ(errorOf([&] { table.FieldByName(QStringLiteral("ID"))->SetAsString(QStringLiteral("9")); }),
              QStringLiteral("The database is read only"));
}

TEST_F(RemoteTable, LastEmptiesTheValuesWithoutReading)
{
    putThree();
    table.Open();
    // Last only sets the position to the record count, here 3, and clears the field values. The
    // table is therefore at its end at once, and EVA is not loaded.
    table.Last();
    EXPECT_EQ(table.GetRecNo(), 3);
    EXPECT_EQ(value(1), QString());
    EXPECT_TRUE(table.Eof());
}

TEST_F(RemoteTable, CategoryFilterAndModifiedRecords)
{
    putThree();
    table.Open();
    // Setting the filter on an open table repositions it: RUI, the only record of category 1, is
    // current without a call to First.
    table.SetCategoryFilter(1);
    EXPECT_EQ(value(1), QStringLiteral("RUI"));
    table.Next();
    EXPECT_TRUE(table.Eof());
    // The category still reads 1 at the end, although Next found no further record.
    EXPECT_EQ(table.GetRecordCategory(), 1);
    table.Close();

    // Record 2 has both 0x40 and category 1 in its 0x41, so it is found whether or not the earlier
    // category filter still counts.
    table.SetOptions(optionBit(opModified));   // only the dirty record (0x40)
    table.Open();
    EXPECT_EQ(value(0), QStringLiteral("2"));
    table.Next();
    EXPECT_TRUE(table.Eof());
}

TEST_F(RemoteTable, DeleteAndFind)
{
    putThree();
    table.Open();
    // Running past the end first shows that Delete depends on a current record and not merely on
    // an open table; First then makes one current again.
    while (!table.Eof())
        table.Next();   // past the end: no current record
    EXPECT_EQ(errorOf([&] { table.Delete(); }), QStringLiteral("The operation requires an active record"));
    table.First();
    table.Delete();   // record 1 goes; record 2 becomes the current one
    EXPECT_EQ(value(0), QStringLiteral("2"));
    // The search goes by unique ID. With record 1 gone, RUI is at 0 and EVA at 1, hence the record
    // number 1.
    EXPECT_TRUE(table.FindRecordID(0x102));
    EXPECT_EQ(value(1), QStringLiteral("EVA"));
    EXPECT_EQ(table.GetRecNo(), 1);
    // A failed search returns false and puts the position back to 0 but does not reload the
    // fields, so position and values no longer belong to the same record. Callers must check the
    // result before using the values.
    EXPECT_FALSE(table.FindRecordID(0x999));
    EXPECT_EQ(table.GetRecNo(), 0);
    EXPECT_EQ(value(1), QStringLiteral("EVA"));   // the values stay
    // Deletes by ID, independent of the current position: RUI goes and only EVA remains.
    table.DeleteRecordID(0x101);
    table.Close();
    const auto records = orv::test::handheldRecords(kDb);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].uniqueId, 0x102u);
}

TEST_F(RemoteTable, CreateEmptyDeleteAndExists)
{
    // SetUp has removed the database, so the test starts from a handheld without it.
    EXPECT_FALSE(table.Exists());
    table.SetVersion(3);
    table.SetDbAttributes(0x01);
    // CreateTable also opens the new table, so records can be appended straight away.
    table.CreateTable();
    EXPECT_TRUE(table.GetActive());
    EXPECT_EQ(table.GetState(), TpfgVodaTable::dsBrowse);
    table.Append();
    // NOME is left unset and is stored as an empty text, still with its NUL: "1", NUL, NUL are the
    // 3 bytes expected in the copy.
    table.FieldByName(QStringLiteral("ID"))->SetAsString(QStringLiteral("1"));
    table.Post();
    table.Close();
    EXPECT_TRUE(table.Exists());

    QTemporaryDir dir;
    table.Open();
    table.SaveToPDB(dir.path() + QStringLiteral("/copy.pdb"));
    table.Close();
    TpfgVodaDbFile copy(dir.path() + QStringLiteral("/copy.pdb"), false);
    EXPECT_EQ(copy.Name, kDb);
    // Creator and type are four characters packed with the first in the highest byte: "vk37" gives
    // 76 6B 33 37 and "DATA" gives 44 41 54 41.
    EXPECT_EQ(copy.Creator, 0x766B3337u);
    EXPECT_EQ(copy.DbType, 0x44415441u);
    EXPECT_EQ(copy.Version, 3);
    // The attribute word in the file is not the number passed to SetDbAttributes: 0x01 was set
    // above, and the copy carries 0x04.
    EXPECT_EQ(copy.Attributes, 0x04);
    ASSERT_EQ(copy.RecordCount(), 1);
    EXPECT_EQ(copy.RecordData(0), QByteArray("1\0\0", 3));

    table.EmptyTable();   // closed: opens, purges and closes on its own
    EXPECT_TRUE(orv::test::handheldRecords(kDb).isEmpty());
    table.DeleteTable();
    EXPECT_FALSE(table.Exists());
    // Deleting a database that is not there raises an error, whereas Exists merely answers false
    // for it.
    EXPECT_THROW(table.DeleteTable(), EVodaSyncError);
}

TEST_F(RemoteTable, EmptyingAnOpenTable)
{
    putThree();
    table.Open();
    // Moves off the first record, so that the record number 0 below shows a real reset.
    table.Next();
    table.EmptyTable();
    EXPECT_EQ(table.GetRecNo(), 0);
    EXPECT_EQ(table.GetRecordID(), 0u);
    EXPECT_EQ(table.GetRecordCount(), 0);
    // With no records left, position 0 equals the count, which is the end of the table.
    EXPECT_TRUE(table.Eof());
}

TEST_F(RemoteTable, AppInfoIsWrittenBackOnClose)
{
    putThree(QByteArray("abc"));
    table.Open();
    EXPECT_EQ(table.GetAppInfo()->Bytes(), QByteArray("abc"));
    EXPECT_TRUE(table.GetAppInfo()->Modified);
    TpfgModifiedMemoryStream replacement;
    replacement.Write("xyz!", 4);
    table.SetAppInfo(replacement);
    table.Close();
    // The handheld's file is read directly, so this checks what was stored and not the table's own
    // copy of the block.
    EXPECT_EQ(orv::test::handheldAppInfo(kDb), QByteArray("xyz!"));

    // Even an untouched block goes back: opening marks it modified.
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncWriteDBAppInfoBlock"), 5);
    // Nothing touches the block between open and close. Close lets the planted failure pass
    // without raising, so its having been used up is the only sign that the write was attempted.
    table.Open();
    table.Close();
    EXPECT_TRUE(failureConsumed("SyncWriteDBAppInfoBlock"));
}

TEST_F(RemoteTable, AnAppInfoThatCouldNotBeReadIsNotOverwritten)
{
    putThree(QByteArray("categorias"));
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncReadDBAppInfoBlock"), 16405);
    table.Open();
    // The failed read does not stop Open, but the block stays unmodified. Close writes only a
    // modified block, which keeps an empty one from replacing "categorias".
    EXPECT_FALSE(table.GetAppInfo()->Modified);
    table.Close();
    EXPECT_EQ(orv::test::handheldAppInfo(kDb), QByteArray("categorias"));

    // A block the caller sets after a failed read is its own, and is written.
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncReadDBAppInfoBlock"), 16405);
    table.Open();
    TpfgModifiedMemoryStream replacement;
    replacement.Write("novas", 5);
    // Setting the block marks it for writing again, even though the read failed during this open.
    table.SetAppInfo(replacement);
    table.Close();
    EXPECT_EQ(orv::test::handheldAppInfo(kDb), QByteArray("novas"));
}

TEST_F(RemoteTable, LibraryFailures)
{
    putThree();
    // Exists: a missing database is no error, any other failure is.
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncOpenDB"), 16388);
    EXPECT_EQ(errorOf([&] { table.Exists(); }), QStringLiteral("Error 16388 :The attempt to open the database failed."));

    // A failing open leaves the table closed without the after-open hook.
    bool afterOpen = false;
    // The hook stays installed for the later opens, which set the flag too, so the flag has to be
    // checked right after the failed one.
    table.OnAfterOpen = [&](TpfgVodaTable *) { afterOpen = true; };
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncOpenDB"), 16396);
    EXPECT_THROW(table.Open(), EVodaSyncError);
    EXPECT_FALSE(table.GetActive());
    EXPECT_EQ(table.GetState(), TpfgVodaTable::dsInactive);
    EXPECT_FALSE(afterOpen);

    // A failing close still closes.
    table.Open();
    orv::zaza::FaultInjection::plant(QStringLiteral("SyncCloseDB"), QStringLiteral("16397 1 after"));
    // A try block is used in place of EXPECT_THROW because the code in the exception is checked as
    // well.
    try {
        table.Close();
        FAIL();
    } catch (const EVodaSyncError &e) {
        EXPECT_EQ(e.ErrorCode(), 16397);
    }
    EXPECT_FALSE(table.GetActive());

    // A write that fails raises its code and leaves the handheld as it was.
    table.Open();
    table.Insert();
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncWriteRec"), 16404);
    EXPECT_THROW(table.Post(), EVodaSyncError);
    // Cancel raises an error in a browsing table, so its passing here shows that a failed Post
    // leaves the insert pending. The caller may retry or cancel.
    table.Cancel();
    table.Close();
    EXPECT_EQ(orv::test::handheldRecords(kDb).size(), 3);
}

TEST_F(RemoteTable, ChangingIdentityClosesTheTable)
{
    putThree();
    table.Open();
    table.SetTableName(kDb);   // unchanged: stays open
    EXPECT_TRUE(table.GetActive());
    // A changed version closes the table, while setting the same name again above does not.
    table.SetVersion(2);
    EXPECT_FALSE(table.GetActive());
    table.Open();
    // The table is closed even though the new type is refused for having three characters in place
    // of four.
    EXPECT_EQ(errorOf([&] { table.SetTableType(QStringLiteral("abc")); }), QStringLiteral("The TableType \"abc\" is invalid"));
    EXPECT_FALSE(table.GetActive());
    EXPECT_THROW(table.SetCreatorID(QStringLiteral("xy")), ECreatorIDError);
    // A refused creator leaves the earlier one in force.
    EXPECT_EQ(table.CreatorID(), QStringLiteral("vk37"));
}

TEST_F(RemoteTable, FieldValuesByType)
{
    TpfgVodaRemoteTable typed;
    typed.SetTableName(QStringLiteral("TIPOS"));
    typed.SetCreatorID(QStringLiteral("vk37"));
    typed.FieldDefs()->Add(QStringLiteral("N"), ptLong);
    typed.FieldDefs()->Add(QStringLiteral("D"), ptDate);
    typed.FieldDefs()->Add(QStringLiteral("F"), ptDouble);
    typed.FieldDefs()->Add(QStringLiteral("C"), ptCustom, 2);
    // SetUp removes only the database named by kDb, so this test clears its own before creating it
    // and deletes it at the end.
    orv::test::removeHandheldDb(QStringLiteral("TIPOS"));
    typed.CreateTable();
    typed.Insert();
    typed.SetFieldValue(0, 42);
    typed.SetFieldValue(1, QStringLiteral("15/03/2009"));
    typed.SetFieldValue(2, 2.5);
    // 0x142 keeps its low byte 0x42, so the two elements become the bytes 0x41 and 0x42, read back
    // as "AB".
    typed.SetFieldValue(3, QVariantList{0x41, 0x142});   // each element cut to a byte
    typed.Post();
    typed.Close();
    // Reopening makes the values below come from the stored record and not from those just
    // assigned.
    typed.Open();
    QVariant v;
    typed.GetFieldValue(0, v);
    EXPECT_EQ(v.toInt(), 42);
    typed.GetFieldValue(1, v);
    EXPECT_EQ(v.toDateTime().date(), QDate(2009, 3, 15));
    // As text, dates read day/month/year and numbers use a decimal comma, so 2.5 shows as "2,5".
    EXPECT_EQ((*typed.Fields())[1]->AsString(), QStringLiteral("15/03/2009"));
    typed.GetFieldValue(2, v);
    EXPECT_EQ(v.toDouble(), 2.5);
    EXPECT_EQ((*typed.Fields())[2]->AsString(), QStringLiteral("2,5"));
    typed.GetFieldValue(3, v);
    EXPECT_EQ(v.toByteArray(), QByteArray("AB"));
    typed.Close();
    typed.DeleteTable();
}
