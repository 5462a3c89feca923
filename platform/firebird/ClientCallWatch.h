#pragma once

#include <QtCore/QString>

#include <chrono>
#include <functional>

namespace orv {

class IBDatabase;

// Watches the main thread's calls to a database server: one that lasts longer than a moment
// (a server stopped or flooded, a link that died without a word) is told to the program on a
// thread of the watch's own, since the main thread, blocked in the call, runs no event loop
// and must not run one, and told over as the call returns. The notice is handed the text to
// show, in the user's words (what the program waits for, and that the local server's process
// is stopped when it is), and later an empty text: the wait is over. The watch holds no lock
// while it tells, and the notice must not call the database.
class ClientCallWatch
{
public:
    using Notice = std::function<void(const QString &text)>;

    // What the waiting call was to do, for the user's words.
    enum class What { Attach, Statement, Transaction };

    // Installs the notice (none: nothing is watched). A call is told once it lasted `after`.
    static void setNotice(Notice notice, std::chrono::milliseconds after = std::chrono::milliseconds(1500));

    // A call to the server, from its start to the end of the scope; only the outermost one of
    // the main thread is watched.
    class Call
    {
    public:
        Call(What what, const IBDatabase *database);
        ~Call();
        Call(const Call &) = delete;
        Call &operator=(const Call &) = delete;

    private:
        bool m_watched = false;
    };

    // The local server the running call reaches, once it is known (an attachment learns it
    // from the lock folder): its process is looked at should the call last.
    static void reaching(int port);

    // The text told for a call that waits for the server (the local one on the port, when
    // given: named when its process is stopped).
    static QString text(What what, int localServerPort);
};

} // namespace orv
