/*
 * Copies the demo database into a temporary folder, so that a test can change it freely.
 * Statements and single values go through a connection opened for that one call, while
 * connectMainModule() hands over a module that stays connected.
 */
#include "DemoDatabase.h"

#include "ClsDBDataModule.h"
#include "CmSQLGlobals.h"
#include "IBDatabase.h"
#include "OrvIBDatabase.h"
#include "TestDatabase.h"

#include <QtCore/QFile>

#include <stdexcept>

namespace {

std::unique_ptr<orv::IBDatabase> connect(const QString &path)
{
    auto database = std::make_unique<orv::IBDatabase>();
    database->setDatabaseName(path);
    database->setParams(orv::test::connectParams());
    database->open();
    return database;
}

} // namespace

DemoDatabase::DemoDatabase()
    : m_path(m_folder.filePath(QStringLiteral("orv.gdb")))
{
    if (!QFile::copy(QStringLiteral(ORV_DEMO_TEMPLATE), m_path))
        throw std::runtime_error("cannot copy the demo database");
    // QFile::copy takes the template's permissions along, and a read-only template would give a
    // copy that cannot be written.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

void DemoDatabase::exec(const QStringList &statements) const
{
    // The temporary connection lives until the end of this full expression, so it outlasts the
    // call.
    orv::test::execute(*connect(m_path), statements);
}

QVariant DemoDatabase::value(const QString &select) const
{
    return orv::test::selectValue(*connect(m_path), select);
}

std::unique_ptr<TClsDBDataModule> DemoDatabase::connectMainModule(int moduleId) const
{
    std::unique_ptr<TClsDBDataModule> module{TClsDataModule::Create<TClsDBDataModule>(nullptr)};
    module->dbMain->setDatabaseName(m_path);
    module->dbMain->open();
    module->CmSQLGlobals->UsuarioID = 1;
    module->CmSQLGlobals->ModuloID = moduleId;
    return module;
}
