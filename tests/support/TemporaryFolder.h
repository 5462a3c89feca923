#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace orv::test {

// A folder of its own for one test, removed with everything in it when the object goes.
// When the tests run against a database server, the server's user can write in it too.
class TemporaryFolder
{
public:
    TemporaryFolder();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace orv::test
