#pragma once

#include "tests/support/TemporaryFolder.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TClsDBDataModule;

namespace orv::test {

// A program's start as a main block makes it, in a folder of the test's own (the program
// folder: connection.ini, the window settings, the error logs, the registry file): the
// configuration class registered and connection.ini loaded, the schema-version class of the
// desktop program, module 10, and the main database module, not connected yet.
class SessionProgram
{
public:
    SessionProgram();
    ~SessionProgram();

    QString folder() const { return m_folder.path(); }
    QString filePath(const QString &name) const { return m_folder.filePath(name); }
    TClsDBDataModule *module() const { return m_module.get(); }

    // A copy of the demo database (the whole schema and sample data) in the folder; answers
    // the name a connection takes ("127.0.0.1:path" when the tests run against the server).
    QString copyDemo(const QString &fileName = QStringLiteral("orv.gdb")) const;
    // The name of a file of the folder as a connection takes it.
    QString nameOf(const QString &path) const;

    // DATABASENAME as the configuration holds it, and as connection.ini on disk says it.
    void setConfiguredName(const QString &name);
    QString configuredName() const;
    QString savedName() const;

private:
    TemporaryFolder m_folder;
    std::unique_ptr<TClsDBDataModule> m_module;
};

// Restores a backup file into a new database with Debian's gbak, through the service
// manager of the server the tests run against (the lock folder's own for a local file); answers the name a connection
// takes, or raises with gbak's output.
QString restoreWithGbak(const QString &backupFile, const QString &targetPath);

} // namespace orv::test
