#include "platform/firebird/LocalServerFolder.h"

#include "platform/firebird/LocalServerRefusal.h"
#include "platform/rtl/SaveFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// Makes the folder, and those above it that are missing; false, with why, naming the folder
// in which one could not be made.
bool makeFolder(const QString &path, mode_t mode, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), mode) == 0 || errno == EEXIST)
        return true;
    int error = errno;
    QString parent = QFileInfo(path).absolutePath();
    // A file stands where a folder above should be: it is the one named.
    while (error == ENOTDIR && !QFileInfo::exists(parent) && QFileInfo(parent).absolutePath() != parent)
        parent = QFileInfo(parent).absolutePath();
    if (error == ENOENT && parent != path) {
        if (!makeFolder(parent, 0777, why))
            return false;
        if (::mkdir(name.constData(), mode) == 0 || errno == EEXIST)
            return true;
        error = errno;
    }
    *why = LocalServerRefusal::unwritableFolder(parent, error);
    return false;
}

} // namespace

LocalServerFolder::LocalServerFolder(const QString &lockFolder)
    : m_path(lockFolder + QStringLiteral("/server"))
{
}

QString LocalServerFolder::file(const char *name) const
{
    return m_path + u'/' + QLatin1String(name);
}

bool LocalServerFolder::prepare(QString *why) const
{
    const QByteArray folder = QFile::encodeName(m_path);
    if (!makeFolder(m_path, 0700, why))
        return false;
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0) {
        *why = LocalServerRefusal::text(LocalServerRefusal::FolderOpenToOthers, {m_path});
        return false;
    }
    return true;
}

std::optional<LocalServerFolder::Address> LocalServerFolder::readAddress() const
{
    QFile file(addressFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> words = file.readAll().trimmed().split(' ');
    bool ok = false;
    const int port = words.size() == 2 ? words[0].toInt(&ok) : 0;
    if (!ok || port <= 0 || port > 65535 || words[1].isEmpty())
        return std::nullopt;
    return Address{port, words[1]};
}

bool LocalServerFolder::writeAddress(const Address &address, QString *why) const
{
    const QByteArray text = QByteArray::number(address.port) + ' ' + address.password + '\n';
    return saveFile(addressFile(), text, why);
}

std::optional<QString> LocalServerFolder::readRefusal() const
{
    QFile file(refusalFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool LocalServerFolder::writeRefusal(const QString &why) const
{
    QString ignored;
    return saveFile(refusalFile(), QByteArray(why.toUtf8() + '\n'), &ignored);
}

void LocalServerFolder::removeAddress() const
{
    QFile::remove(addressFile());
}

} // namespace orv
