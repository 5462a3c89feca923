#pragma once

#include "DesktopState.h"

#include <QtCore/QStringList>

namespace orv::zaza {

// The install step of a HotSync: every file queued for the user's handheld (the Install
// folder; Install/Card<n> for an expansion card) goes onto the handheld and leaves the
// queue, as the real HotSync Manager installs what the Install Aide queued. A file becomes
// the database named in its header, replacing the handheld's database of that name. A file
// that is no handheld database stays queued.
class HandheldInstall
{
public:
    explicit HandheldInstall(const DesktopUser &user);

    // Installs what is queued; one line per file, saying what became of it.
    QStringList run();
    int failures() const { return m_failures; }

private:
    QString installOne(const QString &queued, const QString &handheldFolder);

    DesktopUser m_user;
    int m_failures = 0;
};

} // namespace orv::zaza
