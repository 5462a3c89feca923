/*
 * Creates the folder and, for tests against a server, opens it to other users.
 */
#include "tests/support/TemporaryFolder.h"

#include "tests/support/TestDatabase.h"

#include <QtCore/QFile>

#include <stdexcept>

namespace orv::test {

TemporaryFolder::TemporaryFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // QTemporaryDir gives access to its owner alone; another user needs the execute bits to enter.
    if (!serverHost().isEmpty())
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

} // namespace orv::test
