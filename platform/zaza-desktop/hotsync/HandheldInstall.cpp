#include "platform/zaza-desktop/hotsync/HandheldInstall.h"

#include "platform/rtl/SaveFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace orv::zaza {
namespace {

// A database file starts with a 78-byte header whose first bytes are the name field.
constexpr qsizetype kHeaderSize = 78;

// The queue's folders and, for each, the handheld folder its files go to.
QList<std::pair<QString, QString>> queueFolders(const DesktopUser &user)
{
    const QString install = DesktopState::installFolder(user);
    const QString handheld = DesktopState::handheldFolder(user);
    QList<std::pair<QString, QString>> folders{{install, handheld}};
    for (const QString &card : QDir(install).entryList({QStringLiteral("Card*")}, QDir::Dirs, QDir::Name))
        folders.append({install + u'/' + card, handheld + u'/' + card});
    return folders;
}

} // namespace

HandheldInstall::HandheldInstall(const DesktopUser &user)
    : m_user(user)
{
}

QStringList HandheldInstall::run()
{
    QStringList lines;
    for (const auto &[queue, handheld] : queueFolders(m_user))
        for (const QString &file : QDir(queue).entryList(QDir::Files, QDir::Name))
            lines << installOne(queue + u'/' + file, handheld);
    return lines;
}

QString HandheldInstall::installOne(const QString &queued, const QString &handheldFolder)
{
    const QString shown = QFileInfo(queued).fileName();
    auto failed = [&](const QString &why) {
        ++m_failures;
        return QStringLiteral("Não foi possível instalar %1: %2").arg(shown, why);
    };
    QFile file(queued);
    if (!file.open(QIODevice::ReadOnly))
        return failed(file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();
    const QByteArrayView name = bytes.size() < kHeaderSize ? QByteArrayView() : DesktopState::databaseName(bytes.constData());
    if (name.isEmpty())
        return failed(QStringLiteral("não é um banco de dados do Zaza"));
    QDir().mkpath(handheldFolder);
    QString error;
    const QString target = DesktopState::databaseFile(handheldFolder, name, QFileInfo(queued).suffix().toLower());
    // On the handheld first, then out of the queue: a cut install is done again next time.
    if (!orv::saveFile(target, bytes, &error))
        return failed(error);
    if (!QFile::remove(queued))
        return failed(QStringLiteral("não saiu da fila"));
    return QStringLiteral("Instalado: ") + shown;
}

} // namespace orv::zaza
