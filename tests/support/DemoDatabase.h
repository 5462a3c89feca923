#pragma once

#include "tests/support/TemporaryFolder.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

class TClsDBDataModule;
namespace orv::test {
class PrivateFirebirdServer;
}

// A copy of the demo database (made once per test program by orv-demodb) with the main
// database module connected to it as user 1 of module 10, and a connection of the test's own
// for setting data up and checking it.
class DemoDatabase
{
public:
    // How the copy is opened: by its path (a local file), or, for a test registered
    // for the server run too, through the run's server when it names one.
    enum class Engine { Embedded, RunsServer };

    explicit DemoDatabase(Engine engine = Engine::Embedded);
    // On a server the test runs itself (started), in that server's folder: the test may
    // restart the server under the connection.
    explicit DemoDatabase(const orv::test::PrivateFirebirdServer &server);
    ~DemoDatabase();

    // The template every copy is made from (made on first use).
    static QString TemplatePath();

    QString path() const { return m_path; }
    // The name every connection to the copy takes: the path, or "host:path" on a server.
    QString databaseName() const { return m_name; }
    TClsDBDataModule *module() const { return m_module.get(); }

    void exec(const QStringList &statements);
    QStringList texts(const QString &select);
    // Stores a picture as the company's background (empty bytes: none).
    void setBackground(const QByteArray &bytes, const QString &extension);

private:
    // The copy made, and the main module connected to it.
    void open();

    orv::test::TemporaryFolder m_folder;
    QString m_path;
    QString m_name;
    std::unique_ptr<TClsDBDataModule> m_module;
};
