#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace orv {

// The files in a lock folder through which its programs share one database server
// (LocalServer, and the program that keeps the server, orv-local-server):
//
//   server/              the user's own, readable by nobody else
//     start.lock         exclusive while a program looks for (or starts) the server, and
//                        while the server's keeper decides to end it
//     users.lock         shared by every program that uses the server, for as long as it runs
//     keeper.lock        exclusive by the running keeper
//     address            "<port> <password>", there only while the server answers
//     server.pid         the server's process, once the keeper started it
//     server.log         what the keeper says
//     refusal            why the keeper could not start the server, in the user's words
//     root/              the server's Firebird root: its configuration, security database,
//                        engine lock folder, and what the server says (firebird.log)
class LocalServerFolder
{
public:
    struct Address {
        int port = 0;
        QByteArray password;   // of the server's administrator (administrator())
        friend bool operator==(const Address &, const Address &) = default;
    };

    explicit LocalServerFolder(const QString &lockFolder);

    QString path() const { return m_path; }
    QString startLock() const { return file("start.lock"); }
    QString usersLock() const { return file("users.lock"); }
    QString keeperLock() const { return file("keeper.lock"); }
    QString addressFile() const { return file("address"); }
    QString serverPidFile() const { return file("server.pid"); }
    QString logFile() const { return file("server.log"); }
    QString refusalFile() const { return file("refusal"); }
    QString rootFolder() const { return file("root"); }
    QString serverWordsFile() const { return file("root/firebird.log"); }

    // Makes the folder when missing. False, with why in the user's words, when it cannot be
    // made or is not the user's own alone (another user could read the address or plant one).
    bool prepare(QString *why) const;

    std::optional<Address> readAddress() const;
    bool writeAddress(const Address &address, QString *why) const;
    void removeAddress() const;

    // The sentence a keeper left when it could not start the server (LocalServerRefusal).
    std::optional<QString> readRefusal() const;
    bool writeRefusal(const QString &why) const;

    static QByteArray administrator() { return QByteArrayLiteral("SYSDBA"); }

private:
    QString file(const char *name) const;

    QString m_path;
};

} // namespace orv
