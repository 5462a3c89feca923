#pragma once

#include <QtCore/QString>

#include <optional>

namespace orv::zaza {

// Faults a test plants for the libraries' functions, one line each in the state folder's
// fail-once.txt:
//   <function> <code> [<n>] [after]    the n-th call from now (default the next) answers
//                                      <code>; with "after" it first takes effect
//   <function> kill [<n>] [after]      the process ends at that call, killed, before or
//                                      after its effect (a crash between two steps)
// A rule is used up when it fires. While the file calls.txt exists in the state folder,
// every call appends a line to it: the function and its result.
struct FaultRule
{
    bool kill = false;
    int code = 0;
    bool after = false;
};

class FaultInjection
{
public:
    static QString rulesFile();
    static QString traceFile();

    // Appends a rule, in the file's syntax without the function name ("16404 3 after").
    static void plant(const QString &function, const QString &rule);
    // The next call of the function answers the code, before any effect.
    static void failOnce(const QString &function, int code);
    // The rule that fires at this call of the function, if any (counting it as a call).
    static std::optional<FaultRule> take(const char *function);
    static void trace(const char *function, qint64 result);
    // Ends the process as a crash would: no exit handlers, nothing flushed.
    [[noreturn]] static void killProcess();
};

// Runs the body of a library function under the planted faults and the call trace.
template <typename F>
auto guarded(const char *function, F &&body) -> decltype(body())
{
    using Result = decltype(body());
    const std::optional<FaultRule> rule = FaultInjection::take(function);
    if (rule && !rule->after) {
        if (rule->kill)
            FaultInjection::killProcess();
        FaultInjection::trace(function, rule->code);
        return Result(rule->code);
    }
    Result result = body();
    if (rule) {
        if (rule->kill)
            FaultInjection::killProcess();
        result = Result(rule->code);
    }
    FaultInjection::trace(function, qint64(result));
    return result;
}

} // namespace orv::zaza
