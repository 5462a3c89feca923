/*
 * Gives a test its own database and a connection that opens on demand. Queries and single
 * statements each start and commit one transaction on the shared m_tr, so they see what other
 * connections have committed. Scripts go through the script runner on a fresh connection, which is
 * closed afterwards so that the module under test can work without it.
 */
#include "tests/CmLib/core/schema/SchemaTestDatabase.h"

#include "CmLib/core/schema/CmIBSQLObj.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"

#include <QtCore/QFile>

SchemaTestDatabase::SchemaTestDatabase()
    : m_database(m_folder)
    , m_db(std::make_unique<orv::IBDatabase>())
    , m_tr(std::make_unique<orv::IBTransaction>())
{
    m_db->setDatabaseName(m_database.databaseName());
    m_db->setParams(loginParams());
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_tr->setDefaultDatabase(m_db.get());
}

SchemaTestDatabase::~SchemaTestDatabase()
{
    // The transaction refers to the database object, so it goes first. The connection is gone
    // before the members holding the test database and its folder are destroyed.
    m_tr.reset();
    m_db.reset();
}

QStringList SchemaTestDatabase::loginParams()
{
    return orv::test::connectParams();
}

QVariantList SchemaTestDatabase::column(const QString &sql)
{
    if (!m_db->connected())
        m_db->open();
    m_tr->startTransaction();
    QVariantList values;
    {
        orv::IBSQL q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setSql(sql);
        q.execQuery();
        while (!q.eof()) {
            values << q.value(0);
            q.next();
        }
        q.close();
    }
    m_tr->commit();
    return values;
}

QStringList SchemaTestDatabase::texts(const QString &sql)
{
    QStringList out;
    for (const QVariant &v : column(sql))
        out << v.toString().trimmed();
    return out;
}

void SchemaTestDatabase::runScript(const QStringList &lines)
{
    if (m_db->connected())
        m_db->close();
    m_db->open();
    // The runner picks its transactions by index: m_tr, attached in the constructor, is 0 and this
    // one is 1, so it must be attached before the run.
    orv::IBTransaction ddl;
    ddl.setParams(m_tr->params());
    ddl.setDefaultDatabase(m_db.get());
    TCmIBSQLObj runner;
    runner.setDatabase(m_db.get());
    runner.setDefaultTransIDX(0);
    runner.setDDLTransIDX(1);
    runner.setQuery(lines);
    runner.Run();
    if (m_tr->active())
        m_tr->commit();
    if (ddl.active())
        ddl.commit();
    m_db->close();
}

QStringList SchemaTestDatabase::fixtureScript(const QString &fileName)
{
    // A file that cannot be opened gives an empty list, not an error.
    QFile file(QStringLiteral(ORV_FIXTURES_DIR "/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

void SchemaTestDatabase::exec(const QString &sql)
{
    if (!m_db->connected())
        m_db->open();
    m_tr->startTransaction();
    {
        orv::IBSQL q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        // With the check off, a colon in the statement is plain text and does not start a named
        // parameter.
        q.setParamCheck(false);
        q.setSql(sql);
        q.execQuery();
        q.close();
    }
    m_tr->commit();
}

bool SchemaTestDatabase::tableExists(const QString &table)
{
    // The name is compared as stored, so a table created without quotes must be given in upper
    // case.
    return value(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '") + table
                 + QStringLiteral("'")).toInt() == 1;
}
