#pragma once

#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace orv {
class IBDatabase;
class IBTransaction;
}

// A fresh, empty test database with a connection of its own for the checks of a test
// (apart from the connections under test).
class SchemaTestDatabase
{
public:
    SchemaTestDatabase();
    ~SchemaTestDatabase();

    // The name connections take.
    QString path() const { return m_database.databaseName(); }
    QString folder() const { return m_folder.path(); }
    static QStringList loginParams();

    // First column of every row of a query, read on a new transaction.
    QVariantList column(const QString &sql);
    QVariant value(const QString &sql) { const QVariantList v = column(sql); return v.isEmpty() ? QVariant() : v.first(); }
    QStringList texts(const QString &sql);
    void exec(const QString &sql);
    // Runs a script file through the script runner and commits.
    void runScript(const QStringList &lines);
    static QStringList fixtureScript(const QString &fileName);
    bool tableExists(const QString &table);

private:
    orv::test::TemporaryFolder m_folder;
    orv::test::TestDatabase m_database;
    std::unique_ptr<orv::IBDatabase> m_db;
    std::unique_ptr<orv::IBTransaction> m_tr;
};
