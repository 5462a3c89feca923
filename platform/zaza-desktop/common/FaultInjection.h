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
//   <function> move <from> <to> [<n>] [after]
//                                      the file <from> (a path without blanks) is renamed
//                                      <to> at that call, which goes on: a file gone from
//                                      under a program that still holds it open
// A rule is used up when it fires. While the file calls.txt exists in the state folder,
// every call appends a line to it: the function and its result.
struct FaultRule
{
    enum Action { Answer, Kill, Move };
    Action action = Answer;
    int code = 0;
    QString from, to;   // of a move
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
    // Does what the rule does besides answering: ends the process, or moves the file.
    static void act(const FaultRule &rule);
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
    const bool answers = rule && rule->action == FaultRule::Answer;
    if (rule && !rule->after) {
        FaultInjection::act(*rule);
        if (answers) {
            FaultInjection::trace(function, rule->code);
            return Result(rule->code);
        }
    }
    Result result = body();
    if (rule && rule->after) {
        FaultInjection::act(*rule);
        if (answers)
            result = Result(rule->code);
    }
    FaultInjection::trace(function, qint64(result));
    return result;
}

} // namespace orv::zaza
