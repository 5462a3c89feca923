/*
 * Builds an office on disk for one test and reads back what a sync made of it. The constructor
 * lays out the desktop folder, the database copy, the registry and the HotSync user; a test then
 * puts records on the handheld, syncs in this process or through run(), and checks the outcome.
 * Handheld data is loaded and saved as whole .pdb files, while the office's data goes through one
 * SQL connection opened on demand. Work folders and logs are found under the desktop's conduit
 * folder.
 */
#include "tests/conduit/ConduitSandbox.h"

#include "platform/firebird/IBDatabase.h"
#include "platform/registry/Registry.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/HandheldDatabase.h"
#include "tests/support/DemoDatabase.h"
#include "tests/support/TestDatabase.h"

#include "platform/rtl/Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>

#include <gtest/gtest.h>


namespace orv::test {
namespace {

QString programFolder() { return ZazaSandbox::programFolder(); }

// The demo database the tests of the build copy.
QString demoTemplate()
{
    return DemoDatabase::TemplatePath();
}

// Ends each field with a NUL, empty ones too, so the field count survives: {"3", "", ""} becomes
// four bytes, the digit and three NULs.
QByteArray strings(const QStringList &fields)
{
    QByteArray data;
    for (const QString &f : fields)
        data += orv::toWindows1252(f) + '\0';
    return data;
}

// The reverse of strings(): splitting "3" and three NULs gives four pieces, and dropping the last
// leaves the three fields. Empty data gives an empty list.
QStringList fieldsOf(const QByteArray &data)
{
    QStringList fields;
    for (const QByteArray &f : data.split('\0'))
        fields << orv::fromWindows1252(f);
    if (!fields.isEmpty())
        fields.removeLast();   // after the last NUL
    return fields;
}

QString handheldFile(const ConduitSandbox &sandbox, const QString &database)
{
    return sandbox.home() + QStringLiteral("/Carlos/Handheld/") + database + QStringLiteral(".pdb");
}

// Saves a new database holding just these records. A failed ASSERT leaves this function only; the
// caller goes on with the test marked as failed.
void writeDatabase(const ConduitSandbox &sandbox, const QString &name, const QList<QStringList> &records)
{
    zaza::HandheldDatabase db;
    db.name = name.toLatin1();
    db.creator = 0x766B3337;   // vk37
    db.type = 0x44415441;      // DATA
    db.version = 256;
    for (const QStringList &r : records)
        db.records.append({0x40, db.nextUniqueId(), strings(r)});
    ASSERT_TRUE(db.save(handheldFile(sandbox, name)));
}

} // namespace

ConduitSandbox::ConduitSandbox()
{
    // The folder has to exist before the link and connection.ini can be made in it.
    QDir().mkpath(desktop());
    QFile::link(programFolder() + QStringLiteral("/Skrivo"), desktop() + QStringLiteral("Skrivo"));
    QFile::copy(demoTemplate(), databasePath());
    if (!serverHost().isEmpty())   // the server's user writes the file
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                  | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
    QFile connection(desktop() + QStringLiteral("connection.ini"));
    if (connection.open(QIODevice::WriteOnly))
        connection.write("[CONNECTION]\r\nDATABASENAME=" + QFile::encodeName(databaseName()) + "\r\n");
    connection.close();

    // Set before the Registry below is used, so that its keys go to this sandbox's file; run()
    // reads the variable back to give its programs the same one.
    qputenv("ORV_REGISTRY_FILE", QFile::encodeName(m_zaza.work() + QStringLiteral("/registry.ini")));
    qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    Registry registry;
    registry.openKey(QStringLiteral("\\Software\\OrvSolutions\\Servers"), true);
    registry.writeString(QStringLiteral("DIVA_RAR_UVOR"), desktop());
    registry.openKey(QStringLiteral("\\Software\\U.S. Robotics\\Pilot Desktop\\Core"), true);
    registry.writeString(QStringLiteral("HotSyncPath"), programFolder() + QStringLiteral("/hotsync"));
    m_zaza.addUser(QStringLiteral("Carlos"));
}

ConduitSandbox::~ConduitSandbox()
{
    // Lets go of the connection while the folder with the database file still exists.
    m_database.reset();
    qunsetenv("ZAZA_DESKTOP_SYNC_USER");
}

QString ConduitSandbox::desktop() const { return m_zaza.work() + QStringLiteral("/Zaza Desktop/"); }
QString ConduitSandbox::databasePath() const { return m_databaseFolder.filePath(QStringLiteral("orv.gdb")); }

QString ConduitSandbox::databaseName() const
{
    const QString host = serverHost();
    return host.isEmpty() ? databasePath() : host + u':' + databasePath();
}
QString ConduitSandbox::answersFile() const { return m_zaza.work() + QStringLiteral("/answers.txt"); }
QString ConduitSandbox::shellFile() const { return m_zaza.work() + QStringLiteral("/shell.txt"); }
QString ConduitSandbox::library() const { return programFolder() + QStringLiteral("/libOrvVoda.so"); }

ProgramRun ConduitSandbox::run(const QString &program, const QStringList &arguments,
                               const QStringList &extraEnvironment) const
{
    return m_zaza.run(program, arguments,
                      QStringList{QStringLiteral("ORV_REGISTRY_FILE=") + qEnvironmentVariable("ORV_REGISTRY_FILE"),
                                  QStringLiteral("ZAZA_DESKTOP_ANSWERS=") + answersFile(),
                                  QStringLiteral("ZAZA_DESKTOP_ANSWER_TIMEOUT=1000"),
                                  QStringLiteral("ZAZA_DESKTOP_SHELL=") + shellFile()}
                          + extraEnvironment);
}

// Writes PORTADOR with a single record whose second field stays empty.
void ConduitSandbox::putCourier(const QString &id, const QString &otherCourier) const
{
    writeDatabase(*this, QStringLiteral("PORTADOR"), {{id, QString(), otherCourier}});
}

void ConduitSandbox::putProtocols(const QList<QStringList> &records) const
{
    writeDatabase(*this, QStringLiteral("PROTOCOLO"), records);
}

QList<QStringList> ConduitSandbox::records(const QString &database) const
{
    zaza::HandheldDatabase db;
    QList<QStringList> list;
    // A missing database gives the same empty list as one without records; hasDatabase() tells the
    // two apart.
    if (!db.load(handheldFile(*this, database)))
        return list;
    for (const auto &r : db.records)
        list << fieldsOf(r.data);
    return list;
}

bool ConduitSandbox::hasDatabase(const QString &database) const
{
    return QFile::exists(handheldFile(*this, database));
}

// Replaces only the record's data, so its attributes and unique id stay as they were. PROTOCOLO
// must already be on the handheld.
void ConduitSandbox::sign(int position, const QString &date, const QString &time, const QString &strokes) const
{
    zaza::HandheldDatabase db;
    ASSERT_TRUE(db.load(handheldFile(*this, QStringLiteral("PROTOCOLO"))));
    ASSERT_LE(position, db.records.size());
    QStringList fields = fieldsOf(db.records[position - 1].data);
    // Pads short records so that the indexes up to 12 exist.
    while (fields.size() < 13)
        fields << QString();
    // Changes the first character and keeps the rest: "NN" becomes "SN", and an empty field
    // becomes "S".
    fields[9] = u'S' + fields[9].mid(1);
    fields[10] = date;
    fields[11] = time;
    fields[12] = strokes;
    db.records[position - 1].data = strings(fields);
    ASSERT_TRUE(db.save(handheldFile(*this, QStringLiteral("PROTOCOLO"))));
}

orv::IBDatabase &ConduitSandbox::database()
{
    // Opened at the first query and shared by the later ones until the sandbox goes.
    if (!m_database) {
        m_database = std::make_unique<orv::IBDatabase>();
        m_database->setDatabaseName(databaseName());
        m_database->setParams(connectParams());
        m_database->open();
    }
    return *m_database;
}

QVariant ConduitSandbox::value(const QString &select)
{
    return selectValue(database(), select);
}

QList<QVariantList> ConduitSandbox::rows(const QString &select)
{
    return selectRows(database(), select);
}

void ConduitSandbox::execute(const QStringList &statements)
{
    orv::test::execute(database(), statements);
}

// Counts only folders with a log.txt, so a sync that stopped before saving its log is missing here
// but shows in claimedFolders().
QStringList ConduitSandbox::workFolders() const
{
    QStringList folders;
    QDirIterator it(desktop() + QStringLiteral("conduit"), {QStringLiteral("log.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << QFileInfo(it.next()).absolutePath();
    // The names are zero-padded from year to millisecond, so text order is time order:
    // 202403/05/090703045 comes before 202403/05/090703045_2.
    folders.sort();
    return folders;
}

QStringList ConduitSandbox::claimedFolders() const
{
    QStringList folders;
    const QDir conduit(desktop() + QStringLiteral("conduit"));
    // Walks exactly three levels, month, day and sync, without looking at what the last one holds.
    for (const QString &month : conduit.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &day : QDir(conduit.filePath(month)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &sync : QDir(conduit.filePath(month + u'/' + day)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                folders << conduit.filePath(month + u'/' + day + u'/' + sync);
    folders.sort();
    return folders;
}

// When the latest sync left no log, this gives the one of an earlier sync.
QStringList ConduitSandbox::lastLog() const
{
    const QStringList folders = workFolders();
    return folders.isEmpty() ? QStringList() : logOf(folders.last());
}

QStringList ConduitSandbox::logOf(const QString &workFolder)
{
    QFile file(workFolder + QStringLiteral("/log.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = orv::fromWindows1252(file.readAll()).split(QStringLiteral("\r\n"));
    // The split leaves an empty piece after a final line break; without this, tests that count
    // lines from the end would be off by one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Needs both the status and the attachment, so a protocol with only one of them is not archived.
bool ConduitSandbox::archived(int protocolId)
{
    return value(QStringLiteral("select count(*) from PROTOCOLODIGI where ID = %1 and STATUS = 2 "
                                "and ANEXO_PROTODIGI is not null").arg(protocolId)).toInt() == 1;
}

// Counts the whole table, so a bitmap stored twice for one protocol shows up.
int ConduitSandbox::attachments()
{
    return value(QStringLiteral("select count(*) from ANEXO_PROTODIGI")).toInt();
}

bool ConduitSandbox::signedOnHandheld(int protocolId) const
{
    // value() gives an empty string past a record's end, so short records simply don't match.
    for (const QStringList &r : records(QStringLiteral("PROTOCOLO")))
        if (r.value(0) == QString::number(protocolId) && r.value(9).startsWith(u'S'))
            return true;
    return false;
}

// Thirteen fields: ASSINADO is at index 9, and the three empty ones after it are those sign()
// fills with date, time and strokes.
QStringList protocolRecord(int id, const QString &assinado)
{
    return {QString::number(id), QString(), QStringLiteral("Cliente %1").arg(id), QString(), QString(), QString(),
            QString(), QString(), QStringLiteral("()"), assinado, QString(), QString(), QString()};
}

} // namespace orv::test
