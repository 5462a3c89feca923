#include "platform/firebird/FileInUse.h"

#include "platform/firebird/LocalServerRefusal.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace orv {

namespace {

// The process holding the whole-file lock a server takes on each database it opens; 0 when
// none is known.
pid_t holderOf(const QString &database)
{
    struct stat file {};
    QFile locks(QStringLiteral("/proc/locks"));
    if (::stat(QFile::encodeName(database).constData(), &file) != 0 || !locks.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray inode = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':'
                             + QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':'
                             + QByteArray::number(quint64(file.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the number.
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[5] == inode)
            return pid_t(fields[4].toInt());
    }
    return 0;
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
        if (root.startsWith(QLatin1String("/proc/self/")))
            root = QFile::symLinkTarget(QStringLiteral("/proc/%1/").arg(server) + root.mid(11));
        const QString suffix = QStringLiteral("/server/root");
        return root.endsWith(suffix) ? root.chopped(suffix.size()) : QString();
    }
    return {};
}

} // namespace

QString FileInUse::told(const QString &database)
{
    const pid_t holder = holderOf(database);
    struct stat process {};
    if (holder <= 0 || ::stat(QByteArray("/proc/" + QByteArray::number(holder)).constData(), &process) != 0)
        return QStringLiteral("O banco de dados %1 está aberto por outro programa que usa outra pasta de bloqueio do Firebird "
                              "(FIREBIRD_LOCK): feche esse programa e tente de novo.")
            .arg(database);
    if (process.st_uid != ::geteuid())
        return QStringLiteral("O banco de dados %1 está aberto pelo servidor do banco de dados do usuário %2, e dois usuários "
                              "não usam o mesmo arquivo ao mesmo tempo: peça a %2 que feche os programas dele que o usam e "
                              "tente de novo.")
            .arg(database, LocalServerRefusal::userName(process.st_uid));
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
