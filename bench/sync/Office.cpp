/*
 * Builds on disk an office that a HotSync can run against, and puts signed work on its handheld.
 * The constructor lays down the folders, the demo database and connection.ini, then sets the
 * environment, and last fills the registry and adds the desktop user, keeping that user's paths.
 * signOnHandheld saves into the handheld folder kept there, so it can be called again before each
 * sync.
 */
#include "bench/sync/Office.h"

#include "platform/registry/Registry.h"
#include "platform/rtl/Windows1252.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/HandheldDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtNetwork/QTcpSocket>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kProgramFolder = QStringLiteral(ORV_PROGRAM_FOLDER);

// Ends each field with a zero byte, so an empty field still holds its place: "3", "Carlos
// Nascimento" and "" give 2 + 18 + 1 = 21 bytes.
QByteArray record(const QStringList &fields)
{
    QByteArray data;
    for (const QString &f : fields)
        data += orv::toWindows1252(f) + '\0';
    return data;
}

} // namespace

Office::Office(const QString &folder, const QString &databaseHost)
    : m_desktop(folder + QStringLiteral("/desktop/"))
    , m_database(m_desktop + QStringLiteral("orv.gdb"))
{
    QDir().mkpath(m_desktop);
    QFile::link(kProgramFolder + QStringLiteral("/Skrivo"), m_desktop + QStringLiteral("Skrivo"));
    if (QProcess::execute(kProgramFolder + QStringLiteral("/orv-demodb"), {m_database}) != 0)
        fail(QStringLiteral("orv-demodb failed"));
    // Only connection.ini gets the "host:path" form; m_database stays a plain path, which the
    // permission calls need.
    QString name = m_database;
    if (!databaseHost.isEmpty()) {
        name = databaseHost + u':' + m_database;
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                          | QFile::ReadOther | QFile::WriteOther;
        // A server under another account must pass through both folders to reach the file, hence
        // the execute bits; the file itself needs only read and write.
        for (const QString &path : {folder, QString(folder + QStringLiteral("/desktop"))})
            QFile::setPermissions(path, open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        QFile::setPermissions(m_database, open);
    }
    QFile connection(m_desktop + QStringLiteral("connection.ini"));
    if (!connection.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write connection.ini"));
    connection.write("[CONNECTION]\r\nDATABASENAME=" + QFile::encodeName(name) + "\r\n");
    connection.close();

    // Set before the registry and the desktop user are touched below; programs started later
    // inherit them, and a second Office in the same process replaces them.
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
    m_hotSyncLog = orv::zaza::DesktopState::logFile(user);
}

void Office::signOnHandheld(int courier, int firstProtocol, int n) const
{
    orv::zaza::HandheldDatabase portador;
    portador.name = "PORTADOR";
    portador.creator = 0x766B3337;
    portador.type = 0x44415441;
    portador.records.append({0, 1, record({QString::number(courier), QStringLiteral("Carlos Nascimento"), QString()})});
    portador.save(m_handheld + QStringLiteral("/PORTADOR.pdb"));
    orv::zaza::HandheldDatabase protocolo;
    protocolo.name = "PROTOCOLO";
    protocolo.creator = 0x766B3337;
    protocolo.type = 0x44415441;
    for (int i = 0; i < n; ++i) {
        // Varies the drawing a little from record to record, repeating every 40: i = 25 gives 15
        // for the first x and 35 for the second point's y.
        const QString strokes = QStringLiteral("%1,60 40,%2 70,60 100,20 130,60;20,70 140,70").arg(10 + i % 20).arg(10 + i % 40);
        protocolo.records.append({0x40, quint32(0x1000 + i),
                                  record({QString::number(firstProtocol + i), QStringLiteral("15/12/2026"),
                                          QStringLiteral("Cliente"), QStringLiteral("Rua A"), QStringLiteral("1"), QString(),
                                          QStringLiteral("Centro"), QStringLiteral("São Paulo"), QStringLiteral("(11)5555-0000"),
                                          QStringLiteral("SN"), QStringLiteral("12/12/2026"), QStringLiteral("10:11:12"), strokes})});
    }
    protocolo.save(m_handheld + QStringLiteral("/PROTOCOLO.pdb"));
}

void fail(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::exit(1);
}

// A TCP connection made within a second counts as an answer; no database is opened.
bool serverAnswers()
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), 3050);
    return socket.waitForConnected(1000);
}
