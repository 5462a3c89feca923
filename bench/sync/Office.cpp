#include "bench/sync/Office.h"

#include "platform/registry/Registry.h"
#include "platform/zaza-desktop/common/DesktopState.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kProgramFolder = QStringLiteral(ORV_PROGRAM_FOLDER);

} // namespace

Office::Office(const QString &folder, const QString &databaseHost)
    : m_desktop(folder + QStringLiteral("/desktop/"))
    , m_database(m_desktop + QStringLiteral("orv.gdb"))
{
    QDir().mkpath(m_desktop);
    QFile::link(kProgramFolder + QStringLiteral("/Skrivo"), m_desktop + QStringLiteral("Skrivo"));
    if (QProcess::execute(kProgramFolder + QStringLiteral("/orv-demodb"), {m_database}) != 0)
        fail(QStringLiteral("orv-demodb failed"));
    QString name = m_database;
    if (!databaseHost.isEmpty()) {
        name = databaseHost + u':' + m_database;
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                          | QFile::ReadOther | QFile::WriteOther;
        for (const QString &path : {folder, QString(folder + QStringLiteral("/desktop"))})
            QFile::setPermissions(path, open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        QFile::setPermissions(m_database, open);
    }
    QFile connection(m_desktop + QStringLiteral("connection.ini"));
    if (!connection.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write connection.ini"));
    connection.write("[CONNECTION]\r\nDATABASENAME=" + QFile::encodeName(name) + "\r\n");
    connection.close();

    qputenv("ZAZA_DESKTOP_HOME", QFile::encodeName(folder + QStringLiteral("/zaza")));
    qputenv("ORV_REGISTRY_FILE", QFile::encodeName(folder + QStringLiteral("/registry.ini")));
    qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    orv::Registry registry;
    registry.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true);
    registry.writeString(QStringLiteral("DIVA_RAR_UVOR"), m_desktop);
    registry.openKey(QStringLiteral("\\Software\\U.S. Robotics\\Pilot Desktop\\Core"), true);
    registry.writeString(QStringLiteral("HotSyncPath"), kProgramFolder + QStringLiteral("/hotsync"));
    const orv::zaza::DesktopUser user = *orv::zaza::DesktopState::addUser(QStringLiteral("Carlos"));
    m_handheld = orv::zaza::DesktopState::handheldFolder(user);
}

void fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}
