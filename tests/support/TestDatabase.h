#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QList>
#include <QtCore/QVariant>

#include <memory>

namespace orv {
class IBDatabase;
}

namespace orv::test {

class TemporaryFolder;

// The server the data-layer tests run against: empty for local files (the default, served
// by the test programs' own local server); the host named by ORV_TEST_FIREBIRD_SERVER
// otherwise.
QString serverHost();

// The connection parameters of every test database (the system's administrator).
QStringList connectParams();

// Runs statements on a connection, each in a transaction of its own that is committed
// (parameter check off, so procedure and trigger bodies go as written).
void execute(IBDatabase &database, const QStringList &statements);
// The first column of the first row of a select, read in a transaction of its own.
QVariant selectValue(IBDatabase &database, const QString &select);
// Every row of a select, each a list of its columns' values.
QList<QVariantList> selectRows(IBDatabase &database, const QString &select);

// A fresh, empty database in a folder: a copy of a template database that each test
// program creates once (dialect 3, character set NONE).
class TestDatabase
{
public:
    explicit TestDatabase(const TemporaryFolder &folder, const QString &fileName = QStringLiteral("test.fdb"));

    // The file on disk, and the name a connection takes ("host:path" against a server).
    QString path() const { return m_path; }
    QString databaseName() const;

    // A new connection to the database, connected, owned by the caller.
    std::unique_ptr<IBDatabase> connect() const;

private:
    QString m_path;
};

} // namespace orv::test
