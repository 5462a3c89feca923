#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

namespace orv::ui {

// Shows that the program waits for the database server (ClientCallWatch): a small window of
// a program of its own, orv-wait-notice beside the program, started on the watch's thread and
// ended as the wait is over. The program waiting, blocked in its call, draws nothing and runs
// no event loop; the notice program needs neither. Should the program die meanwhile, the
// notice reads the end of its pipe and goes too.
class ServerWaitNotice
{
public:
    explicit ServerWaitNotice(const QString &program);
    ~ServerWaitNotice();
    ServerWaitNotice(const ServerWaitNotice &) = delete;
    ServerWaitNotice &operator=(const ServerWaitNotice &) = delete;

    // Hands the watch a notice with the program beside this one; a program's main block calls
    // it once, before its first connection.
    static void install();

    // Shows the text (ending the notice shown before), back once the notice's window shows
    // (at most ShowBound), or, empty, ends the notice shown.
    void tell(const QString &text);
    // The notice program shown now; 0 when none.
    pid_t process() const { return m_process; }
    // Its window showed.
    bool shown() const { return m_shown; }

    static constexpr int ShowBound = 5000;   // ms

    static QString programName();

private:
    void end();

    QByteArray m_program;
    pid_t m_process = 0;
    int m_pipe = -1;   // the notice's standard input: closed, it ends
    bool m_shown = false;
};

} // namespace orv::ui
