#include "platform/firebird/IBError.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <vector>

namespace {

// A status vector as the client fills it: one error code, optionally with one text argument.
struct StatusCase
{
    const char *name;
    ISC_STATUS code;
    const char *argument;   // nullptr: the code alone
    bool conflict;
    bool lost;
};

std::vector<ISC_STATUS> statusVector(const StatusCase &c)
{
    std::vector<ISC_STATUS> v{isc_arg_gds, c.code};
    if (c.argument) {
        v.push_back(isc_arg_string);
        v.push_back(reinterpret_cast<ISC_STATUS>(c.argument));
    }
    v.push_back(isc_arg_end);
    return v;
}

} // namespace

// What a caller decides from an error is read from the status vector's codes and, for the
// engine's internal checks, from the check's own argument; never from the message text,
// which a table name or a value could make say anything.
TEST(IBErrorKind, ConflictsAndLostLinksAreToldFromTheStatusVector)
{
    const StatusCase cases[] = {
        {"deadlock", isc_deadlock, nullptr, true, false},
        {"update conflict", isc_update_conflict, nullptr, true, false},
        {"lock conflict", isc_lock_conflict, nullptr, true, false},
        {"lock time-out", isc_lock_timeout, nullptr, true, false},
        {"page lock denied to another embedded process", isc_bug_check,
         "lock denied (208), file: cch.cpp line: 2972", true, false},
        {"lock conversion denied", isc_bug_check, "lock conversion denied (215), file: lck.cpp line: 812", true, false},
        {"another internal check", isc_bug_check, "cannot find record back version (291), file: vio.cpp line: 4012",
         false, false},
        {"an exception whose text speaks of a denied lock", isc_except2, "lock denied (208)", false, false},
        {"lost link", isc_net_read_err, nullptr, false, true},
        {"ended by an administrator", isc_att_shutdown, nullptr, false, false},
    };
    for (const StatusCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ISC_STATUS> status = statusVector(c);
        const orv::IBError error = orv::IBError::fromStatus(status.data());
        EXPECT_EQ(error.isConflict(), c.conflict);
        EXPECT_EQ(error.isConnectionLost(), c.lost);
    }
}
