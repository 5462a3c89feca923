/*
 * Checks the version gate on the program named Merindo in a folder: a case passes when the answer
 * for a copy stamped with its version matches the table, and a folder without the program must be
 * refused too.
 */
#include "app/main/EntryProduct.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "tests/app/common/StampedPrograms.h"

#include <gtest/gtest.h>

namespace {

TEST(EntryProduct, CompatibleFrom1_0_0_10ComparingTheFourNumbers)
{
    struct Case { const char *version; bool compatible; };
    const Case cases[] = {
        {"1.0.0.10", true},
        {"1.0.0.11", true},
        {"1.0.1.0", true},    // newer, though its digits without dots (1010) are fewer than 10010
        {"1.0.0.9", false},
        {"1.0.0.8", false},
        {"", false},          // no version information
    };
    for (const Case &c : cases) {
        // A new folder for each case: QFile::copy doesn't overwrite, so a second Merindo in the
        // same place would fail the assertion.
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(stampedProgram(c.version), folder.filePath("Merindo")));
        EXPECT_EQ(EntryProduct::IsEntryProductCompatible(folder.path() + "/"), c.compatible) << c.version;
    }
    QTemporaryDir empty;
    EXPECT_FALSE(EntryProduct::IsEntryProductCompatible(empty.path() + "/"));
}

TEST(EntryProduct, TheBuildsStandInIsCompatible)
{
    EXPECT_TRUE(EntryProduct::IsEntryProductCompatible(QStringLiteral(ORV_TEST_BIN_DIR "/")));
}

} // namespace
