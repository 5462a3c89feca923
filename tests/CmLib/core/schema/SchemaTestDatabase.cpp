#include "SchemaTestDatabase.h"

#include "IBDatabase.h"
#include "IBSQL.h"
#include "IBTransaction.h"

SchemaTestDatabase::SchemaTestDatabase()
    : m_path(m_dir.filePath(QStringLiteral("test.fdb")))
    , m_db(std::make_unique<orv::IBDatabase>())
    , m_tr(std::make_unique<orv::IBTransaction>())
{
    m_db->setDatabaseName(m_path);
    m_db->setParams({QStringLiteral("USER 'SYSDBA' PASSWORD 'masterkey' PAGE_SIZE 8192")});
    m_db->createDatabase();
    m_db->close();
    m_db->setParams(loginParams());
    m_tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    m_tr->setDefaultDatabase(m_db.get());
}

SchemaTestDatabase::~SchemaTestDatabase()
{
    m_tr.reset();
    m_db.reset();
}

QStringList SchemaTestDatabase::loginParams()
{
    return {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")};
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

void SchemaTestDatabase::exec(const QString &sql)
{
    if (!m_db->connected())
        m_db->open();
    m_tr->startTransaction();
    {
        orv::IBSQL q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setParamCheck(false);
        q.setSql(sql);
        q.execQuery();
        q.close();
    }
    m_tr->commit();
}

bool SchemaTestDatabase::tableExists(const QString &table)
{
    return value(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '") + table
                 + QStringLiteral("'")).toInt() == 1;
}
