#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QWidget>

#include <cstdio>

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

// The folder a screenshot program (`<program> <folder>`, run under xvfb-run) saves its
// pictures in; empty, after a usage line, when the command line names none.
inline QString screenshotFolderArgument(int argc, char **argv)
{
    if (argc == 2)
        return QString::fromLocal8Bit(argv[1]);
    std::fprintf(stderr, "usage: %s <folder>\n", qPrintable(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()));
    return {};
}

// Saves a picture in the folder under the name and prints its path; false when it could not.
inline bool savePicture(const QPixmap &picture, const QString &folder, const char *name)
{
    const QString file = QDir(folder).filePath(QString::fromLatin1(name));
    if (!picture.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

} // namespace orv::test
