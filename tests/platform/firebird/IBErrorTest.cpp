#include "platform/firebird/IBError.h"
#include "platform/firebird/IBErrorWords.h"
#include "tests/support/QtPrinters.h"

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
        // A table another attachment uses: its lock, not a row's, was refused.
        {"a table in use",
         {isc_arg_gds, isc_lock_conflict, isc_arg_gds, isc_no_meta_update, isc_arg_gds, isc_obj_in_use, isc_arg_string,
          text("TABLE \"CLIENTE\"")},
         false},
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

// What the user reads of a failure, from its codes and the object its status names: an
// object in use is named as the engine names it, in the user's words; a row being written is
// told as such; a lost link says what to check.
TEST(IBErrorKind, TheUserReadsWhatHappenedInHisWords)
{
    const struct
    {
        const char *name;
        std::vector<ISC_STATUS> vector;
        QString told;   // how the words begin; empty: the engine's own text stands
    } cases[] = {
        {"a table in use",
         {isc_arg_gds, isc_lock_conflict, isc_arg_gds, isc_no_meta_update, isc_arg_gds, isc_obj_in_use, isc_arg_string,
          text("TABLE \"CLIENTE\"")},
         QStringLiteral("A tabela CLIENTE está em uso por outro programa, e a alteração não foi feita.")},
        {"a view in use", {isc_arg_gds, isc_obj_in_use, isc_arg_string, text("VIEW \"V_ROTA\"")},
         QStringLiteral("A visão V_ROTA está em uso por outro programa")},
        {"a procedure in use", {isc_arg_gds, isc_obj_in_use, isc_arg_string, text("PROCEDURE \"SETPARAMS\"")},
         QStringLiteral("O procedimento SETPARAMS está em uso por outro programa")},
        {"another object in use", {isc_arg_gds, isc_obj_in_use, isc_arg_string, text("GENERATOR \"GEN_ID\"")},
         QStringLiteral("O objeto GEN_ID está em uso por outro programa")},
        {"a row being written", {isc_arg_gds, isc_update_conflict},
         QStringLiteral("Estes dados estão sendo alterados neste momento por outra estação ou por uma sincronização")},
        {"a row locked", {isc_arg_gds, isc_lock_conflict},
         QStringLiteral("Estes dados estão sendo alterados neste momento por outra estação ou por uma sincronização")},
        {"lost link", {isc_arg_gds, isc_net_read_err}, QStringLiteral("A conexão com o banco de dados foi perdida.")},
        {"a statement's own fault", {isc_arg_gds, isc_random, isc_arg_string, text("table in use")}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ISC_STATUS> status = c.vector;
        status.push_back(isc_arg_end);
        const QString words = orv::wordsForUser(orv::IBError::fromStatus(status.data()));
        EXPECT_EQ(words.left(c.told.size()), c.told);
        EXPECT_EQ(words.isEmpty(), c.told.isEmpty());
        EXPECT_FALSE(words.contains(QStringLiteral("TABLE"))) << words.toStdString();
    }
}
