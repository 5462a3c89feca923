#pragma once

#include <QtCore/QString>

namespace orv::ui {

// Shows that the database server is starting while the program waits for it (the first
// program of the user's lock folder starts it, which may take many seconds on a busy
// machine): the hourglass, and a line on the splash window, or, once the splash is gone, in
// a small window of its own. Only the main thread's waits are shown.
class ServerStartNotice
{
public:
    // Hands the database layer the notice (LocalServer::setStartNotice); a program's main
    // block calls it once, before its first connection.
    static void install();
    // What the database layer tells: a start is being waited for, or the wait is over.
    static void tell(bool starting);

    static QString text();
};

} // namespace orv::ui
