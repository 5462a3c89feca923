#include "platform/firebird/LocalServerFolder.h"

#include "platform/rtl/SaveFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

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
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        *why = QStringLiteral("Não foi possível criar a pasta %1: %2").arg(m_path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    struct stat info {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0) {
        *why = QStringLiteral("A pasta %1 não é só deste usuário (outro usuário poderia ler ou trocar o endereço "
                              "do servidor do banco de dados); apague-a ou escolha outra pasta de bloqueio "
                              "(FIREBIRD_LOCK).")
                   .arg(m_path);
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

void LocalServerFolder::removeAddress() const
{
    QFile::remove(addressFile());
}

QString LocalServerFolder::logTail(int lines) const
{
    QFile file(logFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 keep = 4096;
    if (file.size() > keep)
        file.seek(file.size() - keep);
    QStringList all = QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(u'\n');
}

} // namespace orv
