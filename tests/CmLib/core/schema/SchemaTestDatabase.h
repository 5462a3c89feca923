#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <memory>

namespace orv {
class IBDatabase;
class IBTransaction;
}

// A fresh, empty database in a temporary folder, with a connection of its own for the
// checks of a test (apart from the connections under test).
class SchemaTestDatabase
{
public:
    SchemaTestDatabase();
    ~SchemaTestDatabase();

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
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
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<orv::IBDatabase> m_db;
    std::unique_ptr<orv::IBTransaction> m_tr;
};
