/*
 * A compile-time table that ties each option box of the monitor to one trace flag, with the box's
 * name, caption, hint and starting state. Being inline and constexpr, it is one shared object for
 * the files that include it. Only the execute box starts checked.
 */
#pragma once

#include "platform/firebird/IBSQLMonitor.h"

#include <array>

namespace orv::monitor {

// One option box of the monitor: which category of the trace it watches.
struct SQLMonitorOption
{
    // Literals rather than QString keep the struct usable in a constexpr table; they live as long
    // as the program.
    const char *name;
    const char *caption;
    TraceFlag flag;
    // Each hint closes with the flag's name in parentheses, as in (tfQExecute), so a row's flag
    // and hint change together.
    const char *hint;
    bool checked;  // as the layout leaves it
};

// In the order of the trace's categories (each box one bit).
inline constexpr std::array<SQLMonitorOption, 10> sqlMonitorOptions{{
    {"OptionQPrepare", "Prepare Statements", TraceFlag::QPrepare, "Monitor Prepare statements (tfQPrepare).", false},
    {"OptionQExecute", "Execute Statements", TraceFlag::QExecute, "Monitor ExecSQL statements (tfQExecute).", true},
    {"OptionQFetch", "Fetch Statements", TraceFlag::QFetch, "Monitor Fetch statements (tfQFetch).", false},
    {"OptionError", "Server Error Messages", TraceFlag::Error,
     "Monitor server error messages. Such messages may include an error code (tfError).", false},
    {"OptionStmt", "All Statements", TraceFlag::Stmt, "Monitor all SQL statements (tfStmt).", false},
    {"OptionConnect", "Connect and Disconnect", TraceFlag::Connect,
     "Monitor database connect and disconnect operations, including allocation of connection handles, and "
     "freeing connection handles (tfConnect).",
     false},
    {"OptionTransact", "Tansaction statements", TraceFlag::Transact,
     "Monitor transaction statements, such as StartTransaction, Commit, and Rollback (tfTransact).", false},
    {"OptionBlob", "Blob data types", TraceFlag::Blob, "Monitor operations on blob data types (tfBlob).", false},
    {"OptionService", "Services", TraceFlag::Service, "Monitor services (tfService).", false},
    {"OptionMisc", "Miscellaneous", TraceFlag::Misc,
     "Monitor any statements not covered by other flag options (tfMisc).", false},
}};

} // namespace orv::monitor
