/*
 * Derives every path of the desktop's state from one root folder and keeps the list of users in a
 * text file there. Nothing is cached: each lookup reads the users file again, so it sees what
 * another process has written. Adding a user rewrites the list and then creates that user's
 * folders. The line and buffer helpers at the end do the file access and the conversion to byte
 * strings.
 */
#include "platform/zaza-desktop/common/DesktopState.h"

#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <cstring>

namespace orv::zaza {
namespace {

// The users file holds one line per user: id, name and folder, separated by tabs.
QList<DesktopUser> readUsers()
{
    QList<DesktopUser> list;
    for (const QString &line : readTextLines(DesktopState::usersFile())) {
        const QStringList parts = line.split(u'\t');
        // Shorter lines are skipped, and fields past the third are ignored.
        if (parts.size() >= 3)
            list.append({parts[0].toUInt(), parts[1], parts[2]});
    }
    return list;
}

} // namespace

QString DesktopState::rootFolder()
{
    const QString env = qEnvironmentVariable("ZAZA_DESKTOP_HOME");
    // A variable set to empty text counts as unset.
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

bool DesktopState::isValidUserName(const QString &name)
{
    // The name becomes a folder below the root and a field of the tab-separated users file.
    if (name.trimmed().isEmpty() || name == u"." || name == u"..")
        return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

std::optional<DesktopUser> DesktopState::addUser(const QString &name)
{
    if (!isValidUserName(name))
        return std::nullopt;
    // A name that differs only in case yields the stored user, with its original spelling and id,
    // and nothing is written.
    if (auto existing = userByName(name))
        return existing;
    QList<DesktopUser> list = readUsers();
    // The new id is one above the highest in use: an empty list gives 1, ids 1 and 4 give 5. Gaps
    // are not filled.
    quint32 id = 1;
    for (const DesktopUser &u : list)
        id = std::max(id, u.id + 1);
    // Only the folder has its slashes replaced: user "A/B" keeps that name but lives in "A_B".
    QString folder = name;
    folder.replace(u'/', u'_');
    const DesktopUser user{id, name, folder};
    list.append(user);
    QStringList lines;
    for (const DesktopUser &u : list)
        lines << QString::number(u.id) + u'\t' + u.name + u'\t' + u.folder;
    writeTextLines(usersFile(), lines);
    QDir().mkpath(handheldFolder(user));
    QDir().mkpath(installFolder(user));
    return user;
}

QString DesktopState::userFolder(const DesktopUser &user) { return rootFolder() + u'/' + user.folder; }
QString DesktopState::handheldFolder(const DesktopUser &user) { return userFolder(user) + QStringLiteral("/Handheld"); }
QString DesktopState::installFolder(const DesktopUser &user) { return userFolder(user) + QStringLiteral("/Install"); }
QString DesktopState::logFile(const DesktopUser &user) { return userFolder(user) + QStringLiteral("/HotSync.log"); }

QByteArrayView DesktopState::databaseName(const char *field)
{
    // The search for the NUL stops after 32 bytes, so a length of 32 means that none was found.
    // The view returned points into the caller's field and is usable only as long as that is.
    const qsizetype length = qstrnlen(field, kNameField);
    return length == kNameField ? QByteArrayView() : QByteArrayView(field, length);
}

QString DesktopState::databaseFile(const QString &folder, QByteArrayView name, const QString &suffix)
{
    QString file = orv::fromWindows1252(name);
    file.replace(u'/', u'_');
    return folder + u'/' + file + u'.' + suffix;
}

std::optional<DesktopUser> DesktopState::syncUser()
{
    const QString name = qEnvironmentVariable("ZAZA_DESKTOP_SYNC_USER");
    // A name that matches no user also gives none; the user is not added here.
    if (name.isEmpty())
        return std::nullopt;
    return userByName(name);
}

QStringList readTextLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Dropping empty parts removes blank lines and the empty piece after the final line break. A
    // file that cannot be opened reads as an empty list.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void writeTextLines(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray bytes = lines.join(u'\n').toUtf8();
    // An empty list must give an empty file, not a single line break.
    if (!lines.isEmpty())
        bytes += '\n';
    QString error;
    if (!orv::saveFile(path, bytes, &error))
        qWarning("%s", qPrintable(error));
}

bool copyToBuffer(const QString &text, char *buffer, qsizetype size)
{
    // The text is converted first because the room needed is counted in encoded bytes. One more
    // byte is needed for the NUL: "abc" fits a buffer of 4 but not of 3. On failure the buffer is
    // left untouched.
    const QByteArray bytes = orv::toWindows1252(text);
    if (!buffer || size <= bytes.size())
        return false;
    std::memcpy(buffer, bytes.constData(), bytes.size());
    buffer[bytes.size()] = '\0';
    return true;
}

} // namespace orv::zaza
