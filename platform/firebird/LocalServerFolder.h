#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <sys/types.h>

namespace orv {

// The files in a lock folder through which its programs share one database server
// (LocalServer, and the program that keeps the server, orv-local-server):
//
//   <lock folder>/       the user's own, writable by nobody else
//     server/            the user's own, readable by nobody else
//       start.lock       exclusive while a program looks for (or starts) the server, and
//                        while the server's keeper decides to end it
//       users.lock       shared by every program that uses the server, for as long as it runs
//       keeper.lock      exclusive by the running keeper
//       address          "<port> <password>", there only while the server answers
//       server.pid       the server's process, once the keeper started it
//       server.log       what the keeper says
//       refusal          why the keeper could not start the server, in the user's words
//       root/            the server's Firebird root: its configuration, security database,
//                        engine lock folder, and what the server says (firebird3.0.log)
//
// prepare() opens the lock folder by walking its path from / (CheckedFolder): nobody else can
// swap or rename it or a folder above it. Its files are then reached through the server
// folder's descriptor, never again by their path.
class LocalServerFolder
{
public:
    struct Address {
        int port = 0;
        QByteArray password;   // of the server's administrator (administrator())
        friend bool operator==(const Address &, const Address &) = default;
    };

    static constexpr const char StartLock[] = "start.lock";
    static constexpr const char UsersLock[] = "users.lock";
    static constexpr const char KeeperLock[] = "keeper.lock";
    // What the server says, in its root: the engine's log (the name Debian's build gives it),
    // and the server program's own output.
    static constexpr const char ServerWords[] = "root/firebird3.0.log";

    explicit LocalServerFolder(const QString &lockFolder);
    ~LocalServerFolder();
    LocalServerFolder(const LocalServerFolder &) = delete;
    LocalServerFolder &operator=(const LocalServerFolder &) = delete;

    QString lockFolder() const { return m_lockFolder; }
    // The paths, to name them to a person (and for the tests that look at them).
    QString path() const { return m_path; }
    QString keeperLock() const { return file(KeeperLock); }
    QString addressFile() const { return file("address"); }
    QString serverPidFile() const { return file("server.pid"); }
    QString logFile() const { return file("server.log"); }
    QString refusalFile() const { return file("refusal"); }
    QString rootFolder() const { return file("root"); }
    QString serverWordsFile() const { return file(ServerWords); }

    // Makes the folders when missing and opens the server folder. False, with why in the
    // user's words, when they cannot be made, or when another user could change them: a folder
    // above the lock folder or the lock folder itself (CheckedFolder), the server folder not
    // the user's alone or not a folder (a link to another): the address in it could be
    // anybody's.
    bool prepare(QString *why);
    // The server folder's descriptor once prepared (-1 before).
    int descriptor() const { return m_fd; }
    // Opens a file of the server folder, never through a link; -1 and errno on failure.
    int openFile(const char *name, int flags) const;

    std::optional<Address> readAddress() const;
    bool writeAddress(const Address &address, QString *why) const;
    void removeAddress() const;
    pid_t readServerPid() const;
    void writeServerPid(pid_t pid) const;
    void removeServerPid() const;

    // The sentence a keeper left when it could not start the server (LocalServerRefusal).
    std::optional<QString> readRefusal() const;
    bool writeRefusal(const QString &why) const;
    void removeRefusal() const;

    static QByteArray administrator() { return QByteArrayLiteral("SYSDBA"); }

private:
    QString file(const char *name) const;
    // A file's content; none when it is not there.
    std::optional<QByteArray> read(const char *name) const;
    bool writeWhole(const char *name, const QByteArray &text, QString *why) const;
    bool refuse(QString *why, const QString &text);

    QString m_lockFolder;
    QString m_path;
    int m_fd = -1;
};

} // namespace orv
