#include "platform/firebird/IBError.h"

#include <gtest/gtest.h>

#include <ibase.h>

#include <vector>

namespace {

// A status vector as the client fills it: one error code, optionally with one text argument,
// after another code when the case has one.
struct StatusCase
{
    const char *name;
    ISC_STATUS code;
    const char *argument;   // nullptr: the code alone
    bool conflict;
    bool lost;
    ISC_STATUS before = 0;  // 0: none
};

std::vector<ISC_STATUS> statusVector(const StatusCase &c)
{
    std::vector<ISC_STATUS> v;
    if (c.before) {
        v.push_back(isc_arg_gds);
        v.push_back(c.before);
    }
    v.push_back(isc_arg_gds);
    v.push_back(c.code);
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
        // Two engines of one embedded database waiting for each other's pages: the engine adds
        // its message 216 with the page after the lock manager's answer, and the station is
        // shown that text alone.
        {"a page's lock denied, as the engine adds it", isc_random, "page 322, page type 5 lock denied", true, false},
        {"a page's lock conversion denied", isc_random, "page 322, page type 5 lock conversion denied", true, false},
        {"the same as an internal check", isc_bug_check,
         "page 322, page type 5 lock denied (216), file: cch.cpp line: 1041", true, false},
        {"another text of the engine", isc_random, "page 322 is of the wrong type", false, false},
        {"a procedure's exception whose text is a page's denied lock", isc_random, "page 322, page type 5 lock denied",
         false, false, isc_except},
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
