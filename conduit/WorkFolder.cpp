/*
 * Makes the dated folder a sync works in, and removes it; both functions append to the desktop
 * folder as it stands, so that path must end in a separator.
 */
#include "conduit/WorkFolder.h"

#include "CmLib/core/framework/OrvException.h"

#include <QtCore/QDir>

namespace orv::voda {

QString claimWorkFolder(const QString &desktopFolder, const QDateTime &moment)
{
    const QString parent = QStringLiteral("conduit/") + moment.toString(QStringLiteral("yyyyMM")) + u'/'
        + moment.toString(QStringLiteral("dd"));
    // At 14:07:09.123 on a 5th this ends in "/05/140709123"; the second attempt adds "_2", the
    // last "_999".
    const QString base = parent + u'/' + moment.toString(QStringLiteral("hhmmsszzz"));
    QDir().mkpath(desktopFolder + parent);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const QString name = attempt == 1 ? base : base + u'_' + QString::number(attempt);
        if (QDir().mkdir(desktopFolder + name))
            return name;
        if (!QDir(desktopFolder + name).exists())
            break;   // not taken, yet it cannot be made
    }
    OrvRaise(QStringLiteral("Não foi possível criar a pasta de trabalho da sincronização em %1").arg(desktopFolder + base));
}

void removeWorkFolder(const QString &desktopFolder, const QString &name)
{
    // An empty name would point at the desktop folder itself and delete it whole.
    if (!name.isEmpty())
        QDir(desktopFolder + name).removeRecursively();
}

} // namespace orv::voda
