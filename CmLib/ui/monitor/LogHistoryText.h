#pragma once

#include <QtCore/QString>

namespace orv::monitor {

// The texts of a user-log row as the record history shows them.
struct LogHistoryText
{
    // First and last names joined by a blank.
    static QString fullName(const QString &firstName, const QString &lastName);
    // The log without its leading "|", each further "|" a line break (CR LF).
    static QString logText(const QString &log);
    // The log text and, when the row carries a token other than the all-zero one, a line
    // "TOKEN: {...}". A token that is no GUID text counts as none: one damaged row must not
    // keep the rest of the history from showing.
    static QString historyText(const QString &log, const QString &token);
};

} // namespace orv::monitor
