// The peer's side of the one clock both sides are timed by: a Node addon giving peer.js the
// thread CPU clock bench_cnab reads, and the process's beside it. Node's own calls for CPU time
// (process.cpuUsage, and the kernel's count in /proc) lag by up to a scheduler tick, several
// percent of a short run.
#include "bench/common/ProcessCpu.h"

#include <node_api.h>

namespace {

using Clock = double (*)();

// A clock in milliseconds, as a JavaScript function.
template <Clock clock>
napi_value milliseconds(napi_env env, napi_callback_info)
{
    napi_value ms = nullptr;
    napi_create_double(env, clock() * 1e3, &ms);
    return ms;
}

template <Clock clock>
void exportClock(napi_env env, napi_value exports, const char *name)
{
    napi_value function = nullptr;
    napi_create_function(env, name, NAPI_AUTO_LENGTH, milliseconds<clock>, nullptr, &function);
    napi_set_named_property(env, exports, name, function);
}

} // namespace

// threadCpuMs(): the calling (main) thread's CPU time so far; processCpuMs(): every thread's.
NAPI_MODULE_INIT()
{
    exportClock<threadCpuSeconds>(env, exports, "threadCpuMs");
    exportClock<processCpuSeconds>(env, exports, "processCpuMs");
    return exports;
}
