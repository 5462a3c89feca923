#include "DesktopState.h"

#include "Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>

#include <cstring>

namespace orv::zaza {
namespace {

// The users file holds one line per user: id, name and folder, separated by tabs.
QList<DesktopUser> readUsers()
{
    QList<DesktopUser> list;
    QFile file(DesktopState::usersFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u'\t');
        if (parts.size() < 3)
            continue;
        list.append({parts[0].toUInt(), parts[1], parts[2]});
    }
    return list;
}

void writeLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    file.write(lines.join(u'\n').toUtf8());
    if (!lines.isEmpty())
        file.write("\n");
    file.commit();
}

QString failuresFile()
{
    return DesktopState::rootFolder() + QStringLiteral("/fail-once.txt");
}

} // namespace

QString DesktopState::rootFolder()
{
    const QString env = qEnvironmentVariable("ZAZA_DESKTOP_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/ZazaDesktop");
}

QString DesktopState::usersFile() { return rootFolder() + QStringLiteral("/users.txt"); }
QString DesktopState::conduitsFile() { return rootFolder() + QStringLiteral("/conduits.ini"); }

QList<DesktopUser> DesktopState::users() { return readUsers(); }

std::optional<DesktopUser> DesktopState::userByName(const QString &name)
{
    for (const DesktopUser &u : readUsers())
        if (u.name.compare(name, Qt::CaseInsensitive) == 0)
            return u;
    return std::nullopt;
}

std::optional<DesktopUser> DesktopState::userById(quint32 id)
{
    for (const DesktopUser &u : readUsers())
        if (u.id == id)
            return u;
    return std::nullopt;
}

DesktopUser DesktopState::addUser(const QString &name)
{
    if (auto existing = userByName(name))
        return *existing;
    QList<DesktopUser> list = readUsers();
    quint32 id = 1;
    for (const DesktopUser &u : list)
        id = std::max(id, u.id + 1);
    QString folder = name;
    folder.replace(u'/', u'_');
    const DesktopUser user{id, name, folder};
    list.append(user);
    QStringList lines;
    for (const DesktopUser &u : list)
        lines << QString::number(u.id) + u'\t' + u.name + u'\t' + u.folder;
    writeLines(usersFile(), lines);
    QDir().mkpath(handheldFolder(user));
    QDir().mkpath(installFolder(user));
    return user;
}

QString DesktopState::userFolder(const DesktopUser &user) { return rootFolder() + u'/' + user.folder; }
QString DesktopState::handheldFolder(const DesktopUser &user) { return userFolder(user) + QStringLiteral("/Handheld"); }
QString DesktopState::installFolder(const DesktopUser &user) { return userFolder(user) + QStringLiteral("/Install"); }
QString DesktopState::logFile(const DesktopUser &user) { return userFolder(user) + QStringLiteral("/HotSync.log"); }

std::optional<DesktopUser> DesktopState::syncUser()
{
    const QString name = qEnvironmentVariable("ZAZA_DESKTOP_SYNC_USER");
    if (name.isEmpty())
        return std::nullopt;
    return userByName(name);
}

void DesktopState::failOnce(const QString &function, int code)
{
    QStringList lines;
    QFile file(failuresFile());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    file.close();
    lines << function + u' ' + QString::number(code);
    writeLines(failuresFile(), lines);
}

std::optional<int> DesktopState::takeFailure(const char *function)
{
    const QString path = failuresFile();
    if (!QFile::exists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    file.close();
    const QString name = QString::fromLatin1(function);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u' ');
        if (parts.size() == 2 && parts[0] == name) {
            lines.removeAt(i);
            writeLines(path, lines);
            return parts[1].toInt();
        }
    }
    return std::nullopt;
}

bool copyToBuffer(const QString &text, char *buffer, qsizetype size)
{
    const QByteArray bytes = orv::toWindows1252(text);
    if (!buffer || size <= bytes.size())
        return false;
    std::memcpy(buffer, bytes.constData(), bytes.size());
    buffer[bytes.size()] = '\0';
    return true;
}

} // namespace orv::zaza
