/*
 * Runs the shared record search over an in-memory dataset through a cursor adapter, checking field
 * lookup, forward search with wrap-around and a failed backward search. The search moves the
 * dataset itself, so each call starts from the record where the previous one ended.
 */
#include "CmLib/core/data/DataSetLocateCursor.h"
#include "CmLib/core/framework/OrvLocate.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

#include <gtest/gtest.h>

namespace {

// The utilities' record search, run over a dataset through the adapter.
TEST(DataSetLocateCursor, TheUtilitiesSearchWalksADataset)
{
    orv::MemoryDataSet set;
    set.addField(QStringLiteral("ID"), orv::FieldType::Integer);
    set.addField(QStringLiteral("NOME"), orv::FieldType::String, 20);
    set.addField(QStringLiteral("OBS"), orv::FieldType::Memo);
    set.open();
    const char *names[] = {"Ana", "Bruno", "Ana Paula", "Carla"};
    for (int i = 0; i < 4; ++i) {
        set.append();
        set.fieldByName(QStringLiteral("ID"))->setAsInteger(i + 1);
        set.fieldByName(QStringLiteral("NOME"))->setAsString(QString::fromUtf8(names[i]));
        set.fieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("nota %1").arg(i + 1));
        set.post();
    }
    // Record numbers count from 1, so this is Bruno, whose memo reads "nota 2". Starting here
    // leaves one match behind the cursor and one ahead.
    set.setRecNo(2);
    orv::DataSetLocateCursor cursor(set);
    EXPECT_EQ(cursor.fieldIndex(QStringLiteral("nome")), 1);
    EXPECT_EQ(cursor.fieldIndex(QStringLiteral("NOPE")), -1);
    EXPECT_TRUE(cursor.isStringField(1));
    EXPECT_TRUE(cursor.isMemoField(2));
    EXPECT_EQ(cursor.fieldText(2), QStringLiteral("nota 2"));

    bool wrapped = false;
    const TLocateOptions options{TLocateOption::loCaseInsensitive, TLocateOption::loPartialKey};
    // The partial, case-insensitive key "ana" fits both "Ana" and "Ana Paula". From record 2 the
    // next match is record 3, without wrapping.
    ASSERT_TRUE(OrvLocateNext(cursor, QStringLiteral("NOME"), QStringLiteral("ana"), options, wrapped, false));
    EXPECT_EQ(set.fieldByName(QStringLiteral("ID"))->asInteger(), 3);
    EXPECT_FALSE(wrapped);
    // Carla does not match, so the search passes the end and comes back to record 1, which sets
    // wrapped.
    ASSERT_TRUE(OrvLocateNext(cursor, QStringLiteral("NOME"), QStringLiteral("ana"), options, wrapped, false));
    EXPECT_EQ(set.fieldByName(QStringLiteral("ID"))->asInteger(), 1);
    EXPECT_TRUE(wrapped);
    // When nothing matches, the cursor returns to the record it started from.
    EXPECT_FALSE(OrvLocatePrior(cursor, QStringLiteral("NOME"), QStringLiteral("zeca"), options, wrapped, false));
    EXPECT_EQ(set.fieldByName(QStringLiteral("ID"))->asInteger(), 1);
}

} // namespace
