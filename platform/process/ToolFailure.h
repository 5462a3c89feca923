#pragma once

#include <QtCore/QString>

#include <span>

namespace orv {

// An outside tool (xdg-open, lp) that failed: what happened in the user's words, and the
// tool's own words (English, its last error line) for the program's log, never for the user.
struct ToolFailure
{
    QString reason;
    QString said;
};

// A failure a tool is known for: its exit code (any when -1) and a phrase of what it said
// (any when empty), and what that means to the user.
struct KnownToolFailure
{
    int exitCode;
    const char16_t *phrase;
    const char16_t *reason;
};

// The first known failure that matches the tool's exit code and words; `otherwise` when none.
ToolFailure explainToolFailure(std::span<const KnownToolFailure> known, int exitCode, const QString &said,
                               const QString &otherwise);

} // namespace orv
