/*
 * Checks how a sync library's result code becomes an exception. SyncErrorMessage looks up a text
 * for the code, EVodaSyncError puts code and text into one message, and CheckSyncResult raises it
 * for a failing result. A code without a text is still a valid error.
 */
#include "components/pfg/VodaSyncError.h"

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

TEST(SyncError, MessageCarriesCodeAndTableText)
{
    struct Case { int32_t code; const char *message; };
    // The message is "Error", the code, " :" and the table text; for a code not in the table it
    // ends after the colon.
    const Case cases[] = {
        {16387, "Error 16387 :The requested database, record, resource, etc. could not be found."},
        {4208, "Error 4208 :"},                       // returned by GetConduitInfo, not in the table
        {-1014, "Error -1014 :"},                     // the gap in the Conduit Manager's codes
        {268452869, "Error 268452869 :The HotSync Manager was cancelled by the handheld user."},
        {-512, "Error -512 :An attempt was made to install a file that is already installed in the user' s install directory."},
        {16400, "Error 16400 :An internal Desktop Link error that indicates a protocol implementation error"},
        {-1017, "Error -1017 :The value or feature that you specified is no longer supported."},
        {268461072, "Error 268461072 :The connection with the handheld was lost."},
    };
    for (const Case &c : cases) {
        const EVodaSyncError error(c.code);
        EXPECT_EQ(error.message(), QString::fromLatin1(c.message));
        EXPECT_EQ(error.ErrorCode(), c.code);
    }
}

TEST(SyncError, TableHasEveryGroupAndItsGaps)
{
    EXPECT_EQ(SyncErrorMessage(0), QStringLiteral("The function call was successful."));
    EXPECT_EQ(SyncErrorMessage(16386), QStringLiteral("Not used."));
    EXPECT_EQ(SyncErrorMessage(16389), QStringLiteral("Not used."));
    // Codes missing from the table give an empty text, unlike the reserved ones above, which have
    // the text "Not used."
    for (int32_t missing : {-1014, -508, 16392, 4115, 4208, -2, 1})
        EXPECT_TRUE(SyncErrorMessage(missing).isEmpty()) << missing;
    int known = 0;
    // Counts the codes that have a text, so an entry lost or added changes the total of 98. The
    // four large codes lie far outside the scanned range and are added one by one.
    for (int32_t code = -1100; code <= 17000; ++code)
        known += !SyncErrorMessage(code).isEmpty();
    for (int32_t code : {268452867, 268452869, 268452881, 268461072})
        known += !SyncErrorMessage(code).isEmpty();
    EXPECT_EQ(known, 98);
}

TEST(SyncError, CheckPassesZeroAndRaisesEverythingElse)
{
    EXPECT_NO_THROW(CheckSyncResult(0));
    try {
        CheckSyncResult(-1);
        FAIL() << "no exception";
    } catch (const EVodaSyncError &e) {
        EXPECT_EQ(e.ErrorCode(), -1);
        EXPECT_EQ(e.message(), QStringLiteral("Error -1 :A nonspecific error."));
    }
    // RaiseSyncError raises even for 0; only CheckSyncResult treats 0 as success.
    EXPECT_THROW(RaiseSyncError(0), EVodaSyncError);
}
