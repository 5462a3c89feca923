#pragma once

#include <QtCore/QString>

#include <optional>

namespace orv::zaza {

// The answers a test gives, ahead of time, to the windows a program would show during a
// HotSync (message boxes, dialogs), so that a child process never waits for a person.
// ZAZA_DESKTOP_ANSWERS names the file: one answer a line, "<window> <answer>", taken in
// order and used up. Every window asked for is recorded, answered or not, in the same file
// name with ".log" added: "<window>\t<what it shows>\t<answer, or nothing>". Without an
// answer for the window, take() looks again until ZAZA_DESKTOP_ANSWER_TIMEOUT milliseconds
// (5000 when unset) have passed, then gives up.
class ScriptedAnswers
{
public:
    static bool active();
    static QString answersFile();
    static QString requestsFile();

    static std::optional<QString> take(const QString &window, const QString &shown);
    // Appends an answer (tests).
    static void add(const QString &window, const QString &answer);
};

} // namespace orv::zaza
