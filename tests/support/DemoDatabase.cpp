/*
 * Gives each test its own copy of a ready-made demo database, so that tests can change data
 * without disturbing one another. TemplatePath() builds the shared template on first need, and
 * both constructors only settle where the copy lies and under what name it is opened. open() then
 * copies the template, connects the data module and sets its globals. The query helpers work on
 * that one connection.
 */
#include "tests/support/DemoDatabase.h"

#include "CmLib/core/data/ClsDBDataModule.h"
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/support/PrivateFirebirdServer.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>

#include <mutex>
#include <stdexcept>

// Made once a day for every test program of the build (its dates count from the day it is
// made) and again whenever orv-demodb, which carries the demo data, is rebuilt; under a lock,
// since ctest runs the tests as parallel processes.
QString DemoDatabase::TemplatePath()
{
    // The flag covers threads of this process, the lock file other processes. If the lambda
    // throws, the flag stays unset and the next call tries again.
    static std::once_flag once;
    static QString path;
    std::call_once(once, [] {
        const QString folder = QStringLiteral(ORV_TEST_BIN_DIR "/../tests");
        const QFileInfo makerFile(QStringLiteral(ORV_TEST_BIN_DIR "/orv-demodb"));
        // The maker's modification time in base 36 ends the name (46655 ms would give "zzz"), so a
        // rebuilt maker or a new day leads to a new file.
        path = folder + QStringLiteral("/demo-") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
               + QLatin1Char('-') + QString::number(makerFile.lastModified().toMSecsSinceEpoch(), 36)
               + QStringLiteral(".gdb");
        QLockFile lock(path + QStringLiteral(".lock"));
        // With 0 a lock never goes stale by age; the maker may hold it for up to five minutes,
        // longer than Qt's default limit.
        lock.setStaleLockTime(0);
        if (!lock.lock())
            throw std::runtime_error("cannot lock the demo database template");
        if (QFile::exists(path))
            return;
        // Made under another name and renamed when complete, so that a file at path is always a
        // whole one. A leftover from an interrupted run is removed first.
        const QString made = path + QStringLiteral(".new");
        QFile::remove(made);
        QProcess maker;
        maker.start(QStringLiteral(ORV_TEST_BIN_DIR "/orv-demodb"), {made});
        if (!maker.waitForFinished(300000) || maker.exitCode() != 0 || !QFile::rename(made, path))
            throw std::runtime_error("orv-demodb failed: " + maker.readAllStandardError().toStdString());
    });
    return path;
}

DemoDatabase::DemoDatabase(Engine engine)
    : m_path(m_folder.filePath("orv.gdb"))
    , m_name(m_path)
{
    // An empty host leaves m_name equal to m_path, which open() takes to mean that no server user
    // needs access to the file.
    const QString host = engine == Engine::RunsServer ? orv::test::serverHost() : QString();
    if (!host.isEmpty())
        m_name = host + QLatin1Char(':') + m_path;
    open();
}

DemoDatabase::DemoDatabase(const orv::test::PrivateFirebirdServer &server)
    : m_path(server.databaseFolder() + QStringLiteral("/orv.gdb"))
    , m_name(server.databaseName(QStringLiteral("orv.gdb")))
{
    open();
}

void DemoDatabase::open()
{
    // QFile::copy does not overwrite: an orv.gdb already in the folder makes this throw.
    if (!QFile::copy(TemplatePath(), m_path))
        throw std::runtime_error("cannot copy the demo database");
    if (m_name != m_path) {
        // The server's user writes the file.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                          | QFile::ReadOther | QFile::WriteOther);
    }
    m_module.reset(TClsDataModule::Create<TClsDBDataModule>(nullptr));
    m_module->dbMain->setDatabaseName(m_name);
    m_module->dbMain->open();
    m_module->CmSQLGlobals->UsuarioID = 1;
    m_module->CmSQLGlobals->ModuloID = 10;
}

DemoDatabase::~DemoDatabase() = default;

void DemoDatabase::exec(const QStringList &statements)
{
    orv::test::execute(*m_module->dbMain, statements);
}

// Returns the first column of each row; further columns are ignored.
QStringList DemoDatabase::texts(const QString &select)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(m_module->dbMain);
    transaction.startTransaction();
    orv::IBSQL query;
    query.setDatabase(m_module->dbMain);
    query.setTransaction(&transaction);
    query.setSql(select);
    query.execQuery();
    QStringList rows;
    for (; !query.eof(); query.next())
        rows << query.value(0).toString();
    query.close();
    transaction.commit();
    return rows;
}

void DemoDatabase::setBackground(const QByteArray &bytes, const QString &extension)
{
    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(m_module->dbMain);
    transaction.startTransaction();
    orv::IBSQL update;
    update.setDatabase(m_module->dbMain);
    update.setTransaction(&transaction);
    update.setSql(QStringLiteral("update DADOS_EMPRESA set BINARIO = :BINARIO, BINARIO_EXT = :EXT where ID = 1"));
    // Empty bytes are stored as NULL, not as an empty blob.
    update.setParam(QStringLiteral("BINARIO"), bytes.isEmpty() ? QVariant() : QVariant(bytes));
    update.setParam(QStringLiteral("EXT"), extension);
    update.execQuery();
    transaction.commit();
}
