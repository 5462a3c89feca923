/*
 * Builds a path from environment variables without creating any folder.
 */
#include "platform/rtl/UserFolders.h"

#include <QtCore/QDir>

namespace orv {

QString userStatePath(const char *overrideVariable, const char *xdgVariable, QStringView xdgFallback,
                      QStringView name)
{
    const QString forced = qEnvironmentVariable(overrideVariable);
    // An empty variable counts as unset; a filled one is the complete path, so the name is not
    // added.
    if (!forced.isEmpty())
        return forced;
    QString base = qEnvironmentVariable(xdgVariable);
    if (base.isEmpty())
        base = QDir::homePath() + u'/' + xdgFallback;
    return base + u"/OrvSolutions/" + name;
}

} // namespace orv
