#pragma once

#include <QtCore/QDir>
#include <QtWidgets/QWidget>

namespace orv::test {

// Saves a picture of a window as it is drawn (PNG, under the folder ORV_SCREENSHOTS names)
// so that a person can look at it; nothing without the variable.
inline void saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("ORV_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

} // namespace orv::test
