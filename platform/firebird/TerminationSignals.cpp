#include "platform/firebird/TerminationSignals.h"

#include "platform/firebird/FirebirdEnvironment.h"

#include <ibase.h>

#include <mutex>

namespace orv {

namespace {

// A confirmation callback answering non-zero cancels the shutdown.
int refuseSignalShutdown(const int reason, const int, void *)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void leaveTerminationSignalsToProgram()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ensureFirebirdEnvironment();   // the client's first call reads its root
        ISC_STATUS_ARRAY status{};
        fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
    });
}

} // namespace orv
