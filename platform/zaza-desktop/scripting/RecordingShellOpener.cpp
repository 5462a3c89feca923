/*
 * Appends shell requests to a file that is opened and closed again for each one, so a reader finds
 * the line as soon as open() has returned.
 */
#include "platform/zaza-desktop/scripting/RecordingShellOpener.h"

#include <QtCore/QFile>

namespace orv::zaza {

bool RecordingShellOpener::open(const ShellRequest &request)
{
    QFile file(m_file);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    file.write((request.verb + u'\t' + request.file + u'\t' + request.parameters).toUtf8() + '\n');
    return true;
}

bool RecordingShellOpener::installFromEnvironment()
{
    const QString file = qEnvironmentVariable("ZAZA_DESKTOP_SHELL");
    // Unset and empty are treated alike: the present opener stays.
    if (file.isEmpty())
        return false;
    ShellOpener::install(std::make_shared<RecordingShellOpener>(file));
    return true;
}

} // namespace orv::zaza
