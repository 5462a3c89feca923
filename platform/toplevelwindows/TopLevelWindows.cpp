/*
 * Registers windows as small files that carry the owning process's pid and start time, and finds
 * them again by listing the folder. A search trusts a file only while the process named in it is
 * alive and deletes the ones that fail this test, so the registry cleans itself as it is used. The
 * file name serves to select candidates, while the identity comes from the content.
 */
#include "platform/toplevelwindows/TopLevelWindows.h"

#include "platform/rtl/SaveFile.h"
#include "platform/rtl/UserFolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace orv {

namespace {

QString filePrefix(const QString &className)
{
    return className.toLower() + u'.';
}

std::optional<ProcessIdentity> readIdentity(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Missing fields come out as empty text, which fails to parse, so a short or empty file gives
    // no identity.
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    bool pidOk = false;
    bool startOk = false;
    const ProcessIdentity identity{fields.value(0).toLongLong(&pidOk), fields.value(1).toULongLong(&startOk)};
    if (!pidOk || !startOk)
        return std::nullopt;
    return identity;
}

} // namespace

QString TopLevelWindows::defaultFolder()
{
    return userStatePath("ORV_WINDOWS_HOME", "XDG_STATE_HOME", u".local/state", u"windows");
}

TopLevelWindows::Registration::~Registration()
{
    QFile::remove(m_fileName);
}

std::unique_ptr<TopLevelWindows::Registration> TopLevelWindows::registerWindow(const QString &className,
                                                                               const QString &folder)
{
    const auto self = ProcessIdentity::of(QCoreApplication::applicationPid());
    // A "/" in the class would put the file in another folder. The folder is created last, only
    // once the other checks have passed.
    if (className.isEmpty() || className.contains(u'/') || !self || !QDir().mkpath(folder))
        return nullptr;
    const QString fileName = folder + u'/' + filePrefix(className) + QString::number(self->pid);
    const QByteArray identity = QByteArray::number(self->pid) + ' ' + QByteArray::number(self->startTime) + '\n';
    if (!saveFile(fileName, identity))
        return nullptr;
    return std::unique_ptr<Registration>(new Registration(fileName));
}

std::optional<WindowHandle> TopLevelWindows::findWindow(const QString &className, const QString &folder)
{
    if (className.isEmpty())
        return std::nullopt;
    const QDir dir(folder);
    const QString prefix = filePrefix(className);
    // Names sort as text, so of two live windows "app.1200" is found before "app.99".
    const QStringList names = dir.entryList({prefix + u'*'}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        // Only a registration whole in place ("<class>.<pid>"): one a starting program is
        // still writing, under a name of its own, is not a stale one to remove.
        bool isPid = false;
        // The rest after the prefix must be a number: a search for class "a" also lists "a.b.12",
        // but "b.12" does not parse and the file is left alone.
        QStringView(name).mid(prefix.size()).toLongLong(&isPid);
        if (!isPid)
            continue;
        const auto identity = readIdentity(dir.filePath(name));
        if (identity && identity->isAlive())
            return WindowHandle{className, *identity};
        QFile::remove(dir.filePath(name));   // its program ended without taking it down
    }
    return std::nullopt;
}

bool TopLevelWindows::postQuitMessage(const WindowHandle &window)
{
    return window.process.requestTermination();
}

} // namespace orv
