/*
 * Checks the in-memory side of a table: field definitions, and the fields that the table keeps in
 * step with them. Changes go in through FieldDefs, and the tests read them back through Fields,
 * FieldByName or FindField. None of the tables is opened, so no handheld database takes part.
 */
#include "components/pfg/VodaDbError.h"
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaRemoteTable.h"

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

TEST(TableModel, FieldDefinitionDefaults)
{
    TpfgVodaRemoteTable table;
    TpfgVodaFieldDef *def = table.FieldDefs()->Add();
    EXPECT_EQ(def->DataType(), ptWord);
    EXPECT_EQ(def->Size(), 0);
    EXPECT_TRUE(def->FieldName().isEmpty());
    EXPECT_EQ(table.FieldDefs()->Alignment(), 0u);
    EXPECT_TRUE(table.FieldDefs()->StrictFields());
}

TEST(TableModel, FieldsFollowTheDefinitions)
{
    TpfgVodaRemoteTable table;
    TpfgVodaFieldDefs &defs = *table.FieldDefs();
    defs.Add(QStringLiteral("ID"), ptLong);
    defs.Add(QStringLiteral("NOME"), ptString);
    ASSERT_EQ(table.Fields()->Count(), 2);
    EXPECT_EQ((*table.Fields())[1]->FieldName(), QStringLiteral("NOME"));

    // The list goes from ID, NOME to ID, NOME, CIDADE and, without its first entry, to NOME,
    // CIDADE. The fields follow each step without being rebuilt by the caller.
    defs.Add(QStringLiteral("CIDADE"), ptString);
    defs.Delete(0);
    ASSERT_EQ(table.Fields()->Count(), 2);
    EXPECT_EQ((*table.Fields())[0]->FieldName(), QStringLiteral("NOME"));
    // Renaming a definition renames its field as well.
    defs.Items(1)->SetFieldName(QStringLiteral("BAIRRO"));
    EXPECT_EQ((*table.Fields())[1]->FieldName(), QStringLiteral("BAIRRO"));
    EXPECT_EQ(table.FieldCount(), 2);
}

TEST(TableModel, AnIndexOutsideTheDefinitionsIsRefused)
{
    TpfgVodaRemoteTable table;
    TpfgVodaFieldDefs &defs = *table.FieldDefs();
    defs.Add(QStringLiteral("ID"), ptLong);
    defs.Add(QStringLiteral("NOME"), ptString);
    // With two definitions the valid indexes are 0 and 1, so 2 is the first one too high and -1
    // the first too low.
    for (int index : {2, -1}) {
        try {
            defs.Delete(index);
            FAIL() << index;
        } catch (const orv::Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (%1)").arg(index));
        }
        EXPECT_THROW(defs.Items(index), orv::Exception);
    }
    ASSERT_EQ(defs.Count(), 2);   // nothing went
    EXPECT_EQ(defs.Items(1)->FieldName(), QStringLiteral("NOME"));
}

TEST(TableModel, FieldByNameIgnoresCase)
{
    TpfgVodaRemoteTable table;
    table.FieldDefs()->Add(QStringLiteral("NOME"), ptString);
    table.FieldDefs()->Add(QStringLiteral("Endereço"), ptString);
    EXPECT_EQ(table.FieldByName(QStringLiteral("nome"))->Index(), 0);
    // Case is ignored for accented letters too: ç matches Ç.
    EXPECT_EQ(table.FindField(QStringLiteral("ENDEREÇO"))->Index(), 1);
    // FindField answers a missing name with a null pointer, while FieldByName raises an error
    // naming it; callers of FindField must test the result.
    EXPECT_EQ(table.FindField(QStringLiteral("CIDADE")), nullptr);
    try {
        table.FieldByName(QStringLiteral("CIDADE"));
        FAIL();
    } catch (const EVodaDBError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("The specified field \"CIDADE\" was not found"));
    }
}

TEST(TableModel, AssigningFieldsOfDifferentCountsCopiesNothing)
{
    TpfgVodaRemoteTable source, target;
    source.FieldDefs()->Add(QStringLiteral("A"), ptString);
    source.FieldDefs()->Add(QStringLiteral("B"), ptString);
    target.FieldDefs()->Add(QStringLiteral("A"), ptString);
    target.SetDbSaving(true);
    target.SetFieldValue(0, QStringLiteral("kept"));
    // The source has two fields and the target one. The count is checked before anything is
    // copied, so the target keeps its value even though both have a field A.
    EXPECT_THROW(target.Fields()->Assign(*source.Fields()), EVodaDBError);
    // Builds the record from the values in memory: four letters and the closing NUL make 5 bytes.
    EXPECT_EQ(target.LocalToRemoteRecord(), QByteArray("kept\0", 5));
}

TEST(TableModel, FieldDefsAssignCopiesEveryDefinition)
{
    TpfgVodaRemoteTable a, b;
    a.FieldDefs()->Add(QStringLiteral("X"), ptString, 8);
    a.FieldDefs()->Add(QStringLiteral("Y"), ptDate);
    // Copying the definitions also creates the matching fields in b, so it needs no further setup.
    b.SetFieldDefs(*a.FieldDefs());
    ASSERT_EQ(b.FieldCount(), 2);
    EXPECT_EQ(b.FieldDefs()->Items(0)->Size(), 8);
    EXPECT_EQ(b.FieldDefs()->Items(1)->DataType(), ptDate);
    EXPECT_EQ(b.Fields()->Count(), 2);
}
