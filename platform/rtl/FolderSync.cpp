#include "platform/rtl/FolderSync.h"

#include "platform/rtl/SystemError.h"

#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orv {

FolderSync::FolderSync(const QString &folder)
{
    // From here on the file system's write-back errors count for this descriptor's sync.
    m_descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0)
        m_error = fileErrorMessage(errno);
}

FolderSync::~FolderSync()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FolderSync::sync()
{
    if (m_descriptor < 0)
        return false;
    if (::syncfs(m_descriptor) == 0)
        return true;
    m_error = fileErrorMessage(errno);
    return false;
}

} // namespace orv
