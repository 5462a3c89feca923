#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace orv {

// The engine's backup service: backs a database up into one file on the server, handing
// out the service's verbose lines one by one. The local protocol reaches the local server the
// programs of this lock folder share (LocalServer), as its administrator; the files' names
// are then taken from this program's folder.
class IBBackupService : public QObject
{
    Q_OBJECT

public:
    enum class Protocol { Local, TCP };

    explicit IBBackupService(QObject *owner = nullptr);
    ~IBBackupService() override;

    void setServerName(const QString &name) { m_serverName = name; }
    QString serverName() const { return m_serverName; }
    void setProtocol(Protocol protocol) { m_protocol = protocol; }
    void setDatabaseName(const QString &path) { m_databaseName = path; }
    QString databaseName() const { return m_databaseName; }
    void setBackupFile(const QString &path) { m_backupFile = path; }
    QString backupFile() const { return m_backupFile; }
    void setParams(const QStringList &lines) { m_params = lines; }  // user_name=, password=
    void setVerbose(bool on) { m_verbose = on; }
    bool verbose() const { return m_verbose; }

    void attach();
    void detach();
    bool active() const { return m_handle != 0; }
    void serviceStart();
    // The next output line; eof() turns true when the service has nothing more to say.
    QString nextLine();
    bool eof() const { return m_eof; }

private:
    void attachTo(const QByteArray &service, const QStringList &params);

    QString m_serverName;
    Protocol m_protocol = Protocol::Local;
    QString m_databaseName;
    QString m_backupFile;
    QStringList m_params;
    bool m_verbose = false;
    bool m_eof = true;
    unsigned int m_handle = 0;
};

} // namespace orv
