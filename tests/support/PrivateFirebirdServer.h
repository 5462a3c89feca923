#pragma once

#include "tests/support/TemporaryFolder.h"

#include <QtCore/QProcess>
#include <QtCore/QString>

namespace orv::test {

// A Firebird server of one test's own: its own port, root, lock folder and copy of the
// security database, so that the test may stop and start it without disturbing the server
// the other tests share. The databases it serves live in databaseFolder().
class PrivateFirebirdServer
{
public:
    // On the port given, or on a free one; `settings` added to its configuration.
    explicit PrivateFirebirdServer(int port = 0, const QByteArray &settings = {});
    ~PrivateFirebirdServer();

    // Empty when the server can run here; otherwise why it cannot (the test skips).
    QString unavailableReason() const { return m_unavailable; }

    bool start();
    void stop();
    bool restart() { stop(); return start(); }

    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString databaseFolder() const { return m_folder.filePath(QStringLiteral("db")); }
    // "127.0.0.1/port:folder/file", the name a client attaches with.
    QString databaseName(const QString &file) const;

private:
    TemporaryFolder m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_unavailable;
};

} // namespace orv::test
