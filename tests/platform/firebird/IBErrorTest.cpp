#include "platform/firebird/IBError.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <vector>

namespace {

ISC_STATUS text(const char *argument)
{
    return reinterpret_cast<ISC_STATUS>(argument);
}

// A status vector as the client fills it, written out item by item.
struct StatusCase
{
    const char *name;
    std::vector<ISC_STATUS> vector;   // without its isc_arg_end
    bool conflict;
    bool lost = false;
    bool bugCheck = false;
};

} // namespace

// What a caller decides from an error is read from the status vector's codes, never from the
// message a table name or a value could make say anything. The first cases are the vectors the engine gave two stations racing
// on one database.
TEST(IBErrorKind, ConflictsAndLostLinksAreToldFromTheStatusVector)
{
    const StatusCase cases[] = {
        {"the station that lost a row: the row's writer is named",
         {isc_arg_gds, isc_deadlock, isc_arg_gds, isc_update_conflict, isc_arg_gds, isc_concurrent_transaction,
          isc_arg_number, 1234},
         true},
        {"a deadlock the lock manager found", {isc_arg_gds, isc_deadlock}, true},
        {"update conflict", {isc_arg_gds, isc_update_conflict}, true},
        {"lock conflict", {isc_arg_gds, isc_lock_conflict}, true},
        {"lock time-out", {isc_arg_gds, isc_lock_timeout}, true},
        {"another text of the engine", {isc_arg_gds, isc_random, isc_arg_string, text("page 322 is of the wrong type")},
         false},
        {"a procedure's exception whose text is a page's denied lock",
         {isc_arg_gds, isc_except, isc_arg_number, 1, isc_arg_gds, isc_random, isc_arg_string,
          text("page 322, page type 5 lock denied")},
         false},
        {"an exception whose text speaks of a denied lock", {isc_arg_gds, isc_except2, isc_arg_string, text("lock denied")},
         false},
        // After an internal check the engine is lost for the program, whatever the check names.
        {"an internal check naming a denied lock",
         {isc_arg_gds, isc_bug_check, isc_arg_string, text("page 322, page type 5 lock denied (216), file: cch.cpp line: 1041")},
         false, false, true},
        {"an internal check naming a denied conversion",
         {isc_arg_gds, isc_bug_check, isc_arg_string, text("lock conversion denied (215), file: lck.cpp line: 812")},
         false, false, true},
        {"another internal check",
         {isc_arg_gds, isc_bug_check, isc_arg_string, text("cannot find record back version (291), file: vio.cpp line: 4012")},
         false, false, true},
        {"lost link", {isc_arg_gds, isc_net_read_err}, false, true},
        {"refused by a server that is ending", {isc_arg_gds, isc_connect_reject}, false, true},
        {"ended by an administrator", {isc_arg_gds, isc_att_shutdown}, false},
    };
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ISC_STATUS> status = c.vector;
        status.push_back(isc_arg_end);
        const orv::IBError error = orv::IBError::fromStatus(status.data());
        EXPECT_EQ(error.isConflict(), c.conflict);
        EXPECT_EQ(error.isConnectionLost(), c.lost);
        EXPECT_EQ(error.isBugCheck(), c.bugCheck);
        // A failed engine is told as such, with the check's own words after it.
        EXPECT_EQ(error.message().startsWith(QStringLiteral("O banco de dados falhou")), c.bugCheck)
            << error.message().toStdString();
        if (c.bugCheck) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("file: "))) << error.message().toStdString();
        }
    }
}
