/*
 * Works out who has a database file open and words it as a sentence for the user. The file leads
 * to the process holding its whole-file lock, the process's /proc entry to its user, and, for this
 * same user, its environment to its lock folder. Each step that finds nothing falls back to a less
 * exact sentence.
 */
#include "platform/firebird/FileInUse.h"

#include "platform/firebird/LocalServerRefusal.h"
#include "platform/firebird/WholeFileLock.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// The process holding the whole-file lock a server takes on each database it opens; 0 when
// none is known.
pid_t holderOf(const QString &database)
{
    struct stat file {};
    // The lock is looked up by device and inode, so another path to the same file (a link) finds
    // the same holder.
    if (::stat(QFile::encodeName(database).constData(), &file) != 0)
        return 0;
    const QList<WholeFileLock::Holder> holders = WholeFileLock::holdersOf(file.st_dev, file.st_ino);
    return holders.isEmpty() ? 0 : holders.first().pid;
}

// The lock folder of a server of this user: its root (given it as a descriptor, or as a path)
// is "<lock folder>/server/root".
QString lockFolderOf(pid_t server)
{
    QFile environment(QStringLiteral("/proc/%1/environ").arg(server));
    if (!environment.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &variable : environment.readAll().split('\0')) {
        if (!variable.startsWith("FIREBIRD="))
            continue;
        QString root = QFile::decodeName(variable.mid(9));
        // "self" would mean this process here, so the link is read under the server's number: for
        // server 1234, "/proc/self/fd/5" is looked up as "/proc/1234/fd/5".
        if (root.startsWith(QLatin1String("/proc/self/")))
            root = QFile::symLinkTarget(QStringLiteral("/proc/%1/").arg(server) + root.mid(11));
        const QString suffix = QStringLiteral("/server/root");
        // "/tmp/a/server/root" gives "/tmp/a"; a root of another shape gives an empty text, and
        // told() then names no folder.
        return root.endsWith(suffix) ? root.chopped(suffix.size()) : QString();
    }
    return {};
}

} // namespace

QString FileInUse::told(const QString &database)
{
    const pid_t holder = holderOf(database);
    struct stat process {};
    // The holder may have ended since its lock was seen: its /proc entry is then gone, and the
    // general sentence serves.
    if (holder <= 0 || ::stat(QByteArray("/proc/" + QByteArray::number(holder)).constData(), &process) != 0)
        return QStringLiteral("O banco de dados %1 está aberto por outro programa que usa outra pasta de bloqueio do Firebird "
                              "(FIREBIRD_LOCK): feche esse programa e tente de novo.")
            .arg(database);
    if (process.st_uid != ::geteuid())
        return QStringLiteral("O banco de dados %1 está aberto pelo servidor do banco de dados do usuário %2, e dois usuários "
                              "não usam o mesmo arquivo ao mesmo tempo: peça a %2 que feche os programas dele que o usam e "
                              "tente de novo.")
            .arg(database, LocalServerRefusal::userName(process.st_uid));
    // Asked only once the user is known to be the same, since the system does not let an ordinary
    // user read the environment of another's process.
    const QString folder = lockFolderOf(holder);
    if (folder.isEmpty())
        return QStringLiteral("O banco de dados %1 está aberto por outro servidor deste usuário, de um programa iniciado com "
                              "outra pasta de bloqueio (FIREBIRD_LOCK): feche esse programa e tente de novo.")
            .arg(database);
    return QStringLiteral("O banco de dados %1 está aberto por outro servidor deste usuário, o da pasta de bloqueio %2, de um "
                          "programa iniciado com outro FIREBIRD_LOCK, e dois programas só usam o mesmo arquivo ao mesmo "
                          "tempo com a mesma pasta de bloqueio: feche os programas que usam a pasta %2, ou abra este com "
                          "FIREBIRD_LOCK=%2, e tente de novo.")
        .arg(database, folder);
}

} // namespace orv
