// The stand-in HotSync Manager and handheld tool, run as the processes they are.

#include "platform/registry/Registry.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "platform/zaza-desktop/common/HandheldDatabase.h"
#include "platform/zaza-desktop/include/ZazaDesktopSdk.h"
#include "tests/platform/zaza-desktop/ZazaSandbox.h"
#include "tests/support/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using orv::test::ZazaSandbox;
using orv::zaza::DesktopState;
using orv::zaza::FaultInjection;

namespace {

// Gives the full path of a test conduit beside the programs, such as libconduit_tst1.so. The same
// text is compared with the name the conduit stores about itself when it registers.
QString conduitLibrary(const char *creator)
{
    return ZazaSandbox::programFolder() + QStringLiteral("/libconduit_") + QLatin1StringView(creator) + QStringLiteral(".so");
}

// Empty parts are dropped, so the newline at the end of an output adds no entry.
QStringList lines(const QString &text) { return text.split(u'\n', Qt::SkipEmptyParts); }

// A file that cannot be opened reads as an empty text, the same as an empty file.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(HotSync, ListsAndAddsUsers)
{
    ZazaSandbox sandbox;
    // A new sandbox has no users, and the listing then prints nothing at all, not even a heading.
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("users")}).out, QString());
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("adduser"), QStringLiteral("Ana Lima")}).exitCode, 0);
    sandbox.addUser(QStringLiteral("Carlos"));
    const auto run = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("users")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lines(run.out), (QStringList{"Ana Lima", "Carlos"}));
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("bogus")}).exitCode, 1);

    // A name becomes a folder and a line of the users file: none may leave either.
    for (const QString &bad : {QString(), QStringLiteral(" "), QStringLiteral("."), QStringLiteral(".."),
                               QStringLiteral("Ana\tLima"), QStringLiteral("Ana\nLima")}) {
        // The space is as unusable as the empty name, the dots would name the user folder's own
        // parents, and a tab or newline would break the users file.
        const auto refused = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("adduser"), bad});
        EXPECT_EQ(refused.exitCode, 1) << bad.toStdString();
        EXPECT_TRUE(refused.out.startsWith(QStringLiteral("Nome de usuário HotSync inválido"))) << refused.out.toStdString();
    }
    // The refused names left no trace: the list is the same as before, in the order the users were
    // added.
    EXPECT_EQ(lines(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("users")}).out), (QStringList{"Ana Lima", "Carlos"}));
}

TEST(HotSync, SetupRecordsItselfAsTheHotSyncManager)
{
    ZazaSandbox sandbox;
    // The child gets this file through its environment and the reader below opens the same one, so
    // the test works on a registry of its own.
    const QString registry = sandbox.work() + QStringLiteral("/registry.ini");
    const auto run = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("setup")},
                                 {QStringLiteral("ORV_REGISTRY_FILE=") + registry});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    orv::Registry reader(orv::Registry::RootKey::CurrentUser, registry);
    ASSERT_TRUE(reader.openKeyReadOnly(QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core")));
    EXPECT_EQ(reader.readString(QStringLiteral("HotSyncPath")), ZazaSandbox::programFolder() + QStringLiteral("/hotsync"));
}

TEST(HotSync, RegistersAndRunsConduitsInPriorityOrder)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    for (const char *creator : {"tst1", "tst2"}) {
        const auto run = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("register"), conduitLibrary(creator)});
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    }
    // Opened after both registering processes have ended, so the values read are the ones they
    // left in the file.
    QSettings conduits(DesktopState::conduitsFile(), QSettings::IniFormat);
    EXPECT_EQ(conduits.value(QStringLiteral("tst1/Name")).toString(), conduitLibrary("tst1"));
    EXPECT_EQ(conduits.value(QStringLiteral("tst2/Priority")).toInt(), 1);
    // Each conduit asks for one refresh at the end of a successful registration, hence 2 after two
    // of them.
    EXPECT_EQ(conduits.value(QStringLiteral("Refreshes")).toInt(), 2);
    const auto listed = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("conduits")});
    // tst2 was registered last but is listed first, because the order follows the priority and not
    // the registration.
    EXPECT_EQ(lines(listed.out), (QStringList{"tst2\t" + conduitLibrary("tst2") + "\tTeste tst2",
                                             "tst1\t" + conduitLibrary("tst1") + "\tTeste tst1"}));

    // Registering again is refused by the Conduit Manager: the creator is in use.
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("register"), conduitLibrary("tst1")}).exitCode, 1);

    const auto sync = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(sync.exitCode, 0) << sync.out.toStdString();
    // The indented line is the conduit's progress text, and the line after it gives the title, the
    // creator and the code the conduit returned.
    EXPECT_EQ(lines(sync.out), (QStringList{"  tst2 para Carlos", "Teste tst2 (tst2): 0",
                                           "  tst1 para Carlos", "Teste tst1 (tst1): 0"}));
    // The -1 is the activity value the conduit passes to LogAddEntry, written before its text.
    EXPECT_EQ(lines(readFile(sandbox.home() + QStringLiteral("/Carlos/HotSync.log"))),
              (QStringList{"-1\ttst2 para Carlos", "-1\ttst1 para Carlos"}));

    // A sync manager failure reaches the conduit, which returns its code.
    orv::zaza::FaultInjection::failOnce(QStringLiteral("SyncRegisterConduit"), 16394);
    const auto failed = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(failed.exitCode, 1);
    // The planted failure is spent on the first call, which is made by tst2. The sync goes on to
    // tst1, which registers normally, but one failed conduit is enough for exit code 1.
    EXPECT_TRUE(failed.out.contains(QStringLiteral("Teste tst2 (tst2): 16394")));
    EXPECT_TRUE(failed.out.contains(QStringLiteral("Teste tst1 (tst1): 0")));

    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("unregister"), conduitLibrary("tst2")}).exitCode, 0);
    // The second removal finds no conduit with that creator, so the library reports failure and so
    // does the command.
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("unregister"), conduitLibrary("tst2")}).exitCode, 1);
    const auto after = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(lines(after.out), (QStringList{"  tst1 para Carlos", "Teste tst1 (tst1): 0"}));
    // Nobody called Rui was added, and a sync for an unknown user fails.
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Rui")}).exitCode, 1);
}

TEST(HandheldTool, CreatesAddsSignsAndEditsRecords)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    // Runs the handheld tool as a process of its own, so each command has to load and store the
    // database file.
    auto hh = [&](const QStringList &args) { return sandbox.run(QStringLiteral("handheld"), args); };
    const QString user = QStringLiteral("Carlos"), db = QStringLiteral("PROTOCOLO");
    EXPECT_EQ(hh({"create", user, db, "vk37"}).exitCode, 0);
    // An existing database is not replaced by creating it again.
    EXPECT_EQ(hh({"create", user, db, "vk37"}).exitCode, 1);
    EXPECT_EQ(hh({"add", user, db, "7", "", "Padaria", "", "", "", "", "", "()", "NS", "", "", ""}).exitCode, 0);
    EXPECT_EQ(hh({"add", user, db, "8", "", "Mercado", "", "", "", "", "", "()", "NN", "", "", ""}).exitCode, 0);
    EXPECT_EQ(hh({"sign", user, db, "7", "01/02/2026", "10:11:12", "1,1 5,5"}).exitCode, 0);
    EXPECT_EQ(hh({"sign", user, db, "1", "01/02/2026", "10:11:12"}).exitCode, 1);   // a position is no protocol
    // Records and fields are both counted from 1 here: record 2 is protocol 8, and its field 3 is
    // the name "Mercado".
    EXPECT_EQ(hh({"edit", user, db, "2", "3", "Mercado Sul"}).exitCode, 0);
    EXPECT_EQ(hh({"edit", user, db, "9", "3", "x"}).exitCode, 1);
    EXPECT_EQ(hh({"list", "Rui", db}).exitCode, 1);

    orv::zaza::HandheldDatabase pdb;
    ASSERT_TRUE(pdb.load(sandbox.home() + QStringLiteral("/Carlos/Handheld/PROTOCOLO.pdb")));
    // The four characters of "vk37" are read as one big-endian number. The type below is "DATA",
    // which the tool fills in when the command gives none.
    EXPECT_EQ(pdb.creator, 0x766B3337u);
    EXPECT_EQ(pdb.type, 0x44415441u);
    ASSERT_EQ(pdb.records.size(), 2);
    // Signing turned NS into SS and filled the last three fields. The length of 50 is given
    // because the data contains NULs, and the literal is split after \0 because the digits that
    // follow would otherwise be read as part of the octal escape.
    EXPECT_EQ(pdb.records[0].data, QByteArray("7\0\0Padaria\0\0\0\0\0\0()\0SS\0" "01/02/2026\0" "10:11:12\0" "1,1 5,5\0", 50));
    EXPECT_TRUE(pdb.records[1].attributes & 0x40);   // changed on the handheld
    EXPECT_NE(pdb.records[0].uniqueId, pdb.records[1].uniqueId);

    const auto list = hh({"list", user, db});
    // The second line shows the record's position, then its fields, with tabs between them. The
    // new name is there and the other fields are unchanged.
    EXPECT_EQ(lines(list.out).value(1), QStringLiteral("2\t8\t\tMercado Sul\t\t\t\t\t\t()\tNN\t\t\t"));

    // The usage names every command with its arguments, in Portuguese.
    const auto usage = hh({"sign"});
    // A command with too few arguments prints the usage to the error stream, not to the normal
    // output.
    EXPECT_EQ(usage.exitCode, 1);
    for (const char *line : {"handheld list <usuário> <base>", "handheld create <usuário> <base> <criador> [tipo]",
                             "handheld add <usuário> <base> <campo>...",
                             "handheld edit <usuário> <base> <posição> <campo> <texto>",
                             "handheld sign <usuário> <base> <protocolo> <dd/mm/aaaa> <hh:mm:ss> [traços]"})
        EXPECT_TRUE(usage.err.contains(QString::fromUtf8(line))) << line;
}

TEST(HandheldFile, ASaveCutShortByAFullDiskFailsAndKeepsTheStoredDatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PROTOCOLO.pdb"));
    orv::zaza::HandheldDatabase db;
    db.name = "PROTOCOLO";
    db.records.append({0x40, 1, QByteArray("assinado")});
    // This first save, done without a limit, is the version that has to survive the failed one.
    ASSERT_TRUE(db.save(path));
    orv::zaza::HandheldDatabase bigger = db;
    // 200 records of 100 bytes make at least 20,000 bytes of data, far beyond the 4096 allowed
    // below.
    for (int i = 0; i < 200; ++i)
        bigger.records.append({0, quint32(i + 2), QByteArray(100, 'x')});
    {
        // The limit holds for this block only, so the load that follows runs without it.
        const orv::test::FileSizeLimit full(4096);
        EXPECT_FALSE(bigger.save(path));
    }
    orv::zaza::HandheldDatabase stored;
    ASSERT_TRUE(stored.load(path));
    ASSERT_EQ(stored.records.size(), 1);
    EXPECT_EQ(stored.records[0].data, QByteArray("assinado"));
}

TEST(DesktopLibraries, UsersFoldersAndConduitFolders)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    sandbox.addUser(QStringLiteral("Ana Lima"));
    // From here the libraries are called inside the test process and work on the sandbox's own
    // users.
    EXPECT_EQ(UmGetUserCount(), 2);
    uint32_t id = 0;
    // Users are counted from 0 in the order they were added, so 1 is Ana Lima and 2 is already
    // past the end.
    ASSERT_EQ(UmGetUserID(1, &id), 0);
    EXPECT_EQ(UmGetUserID(2, &id), -501);
    char buffer[256] = {};
    uint16_t size = 255;
    ASSERT_EQ(UmGetUserDirectory(id, buffer, &size), 0);
    EXPECT_STREQ(buffer, "Ana Lima");
    // Four bytes cannot hold "Ana Lima", and the call fails instead of cutting the name short.
    uint16_t tiny = 4;
    EXPECT_EQ(UmGetUserDirectory(id, buffer, &tiny), -502);
    uint16_t rootSize = 260;
    char root[260] = {};
    UmGetRootDirectory(root, &rootSize);
    EXPECT_EQ(QString::fromLocal8Bit(root), ZazaSandbox::programFolder() + u'/');

    int32_t coreSize = 255;
    ASSERT_EQ(CmGetCorePath(buffer, &coreSize), 0);
    EXPECT_EQ(QString::fromLocal8Bit(buffer), sandbox.home() + u'/');
    // The creator has no conduit yet, so there is no folder to ask for until the two calls below.
    EXPECT_EQ(CmGetCreatorDirectory("vk37", buffer, &coreSize), -1003);
    ASSERT_EQ(CmInstallCreator("vk37", 1), 0);
    ASSERT_EQ(CmSetCreatorDirectory("vk37", "OrvVoda"), 0);
    ASSERT_EQ(CmGetCreatorDirectory("vk37", buffer, &coreSize), 0);
    EXPECT_STREQ(buffer, "OrvVoda");
    // A creator has exactly four characters, and "vk3" has three.
    EXPECT_EQ(CmInstallCreator("vk3", 1), -1012);
    // The result is the number of conduits removed; once none is left, the same call gives an
    // error code instead of 0.
    EXPECT_EQ(CmRemoveConduitByCreatorID("vk37"), 1);
    EXPECT_EQ(CmRemoveConduitByCreatorID("vk37"), -1003);
}

TEST(DesktopLibraries, NoHandheldOutsideASync)
{
    ZazaSandbox sandbox;
    // The connected user is named by this environment variable. A value inherited from outside the
    // test would make a handheld appear to be there.
    qunsetenv("ZAZA_DESKTOP_SYNC_USER");
    uint8_t handle = 0;
    EXPECT_EQ(SyncOpenDB("PROTOCOLO", 0, &handle, 0x80), 16394);
    sandbox.addUser(QStringLiteral("Carlos"));
    qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    // With a user connected the answer changes: now it is the database that is missing, not the
    // handheld.
    EXPECT_EQ(SyncOpenDB("PROTOCOLO", 0, &handle, 0x80), 16387);
    // The variable belongs to the whole process, so leaving it set would connect a handheld in
    // later tests.
    qunsetenv("ZAZA_DESKTOP_SYNC_USER");
}

TEST(DesktopLibraries, OpenDatabaseInfoIsLittleEndianAtItsOffsets)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    orv::zaza::HandheldDatabase pdb;
    pdb.name = "PROTOCOLO";
    // The values are chosen so that swapped bytes show: each multi-byte number reads differently
    // when reversed.
    pdb.attributes = 0x0008;
    pdb.version = 256;
    pdb.created = 0x01020304;
    pdb.modified = 0x05060708;
    pdb.backedUp = 0x090A0B0C;
    pdb.modificationNumber = 0x11223344;
    pdb.type = 0x44415441;      // "DATA"
    pdb.creator = 0x766B3337;   // "vk37"
    pdb.appInfo = QByteArray(3, 'a');
    pdb.sortInfo = QByteArray(2, 's');
    pdb.records = {{0, 1, "x"}, {0, 2, "y"}};
    ASSERT_TRUE(pdb.save(sandbox.home() + QStringLiteral("/Carlos/Handheld/PROTOCOLO.pdb")));

    qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    uint8_t handle = 0;
    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &handle, 0x80), 0);
    // The request carries the handle in its second byte; the answer fills the 114-byte block.
    const uint8_t query[2] = {0xC0, handle};
    uint8_t info[114] = {};
    ASSERT_EQ(SyncReadOpenDbInfo(query, info), 0);
    // Closing before the comparison does no harm, because the information is already in the test's
    // own buffer.
    EXPECT_EQ(SyncCloseDB(handle), 0);
    qunsetenv("ZAZA_DESKTOP_SYNC_USER");

    // Hand-written from the layout: offset, bytes.
    const struct { int offset; QByteArray bytes; } fields[] = {
        {4, QByteArray("\x08\x00", 2)},
        {6, QByteArray("\x41\x54\x41\x44", 4)},
        {10, QByteArray("PROTOCOLO\0", 10)},
        {42, QByteArray("\x37\x33\x6B\x76", 4)},
        {46, QByteArray("\x00\x01", 2)},
        {48, QByteArray("\x44\x33\x22\x11", 4)},
        {54, QByteArray("\x04\x03\x02\x01", 4)},
        {62, QByteArray("\x0C\x0B\x0A\x09", 4)},
        {78, QByteArray("\x02\x00\x00\x00", 4)},
        {90, QByteArray("\x03\x00\x00\x00", 4)},
        {94, QByteArray("\x02\x00\x00\x00", 4)},
    };
    // Numbers are stored with their lowest byte first: version 256 is 0x0100 and appears as 00 01,
    // and the type "DATA" appears reversed as "ATAD". The counts at 78, 90 and 94 are the two
    // records, the three bytes of appInfo and the two of sortInfo. The lengths in the table are
    // explicit because several values contain NULs.
    const QByteArray result(reinterpret_cast<const char *>(info), sizeof info);
    for (const auto &f : fields)
        EXPECT_EQ(result.mid(f.offset, f.bytes.size()).toHex(), f.bytes.toHex()) << "offset " << f.offset;
}

namespace {

// Carlos's handheld holds the databases named, each with `records` records; his handheld
// is connected for the life of the object.
class ConnectedHandheld
{
public:
    // Keeps a reference to the sandbox, so the sandbox must be declared first and outlive this
    // object. Setting the variable is what makes the handheld count as connected.
    explicit ConnectedHandheld(const ZazaSandbox &sandbox) : m_sandbox(sandbox)
    {
        sandbox.addUser(QStringLiteral("Carlos"));
        qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    }
    ~ConnectedHandheld() { qunsetenv("ZAZA_DESKTOP_SYNC_USER"); }

    QString path(const QByteArray &name) const
    {
        return m_sandbox.home() + QStringLiteral("/Carlos/Handheld/") + QString::fromLatin1(name) + QStringLiteral(".pdb");
    }
    // Writes the database file directly, without the sync manager, so that a test can start from a
    // known content.
    void put(const QByteArray &name, int records, const QByteArray &appInfo = {}) const
    {
        orv::zaza::HandheldDatabase db;
        db.name = name;
        db.appInfo = appInfo;
        // Ids start at 0x100, so the first record can be addressed by a known id. The attribute
        // 0x40 marks each record as changed.
        for (int i = 0; i < records; ++i)
            db.records.append({0x40, quint32(0x100 + i), QByteArray::number(i) + '\0'});
        ASSERT_TRUE(db.save(path(name)));
    }
    // Loads the file again on each call, so it shows what has reached the disk and not what an
    // open handle still holds in memory.
    orv::zaza::HandheldDatabase stored(const QByteArray &name) const
    {
        orv::zaza::HandheldDatabase db;
        EXPECT_TRUE(db.load(path(name)));
        return db;
    }

private:
    const ZazaSandbox &m_sandbox;
};

// Adds a record through an open handle: the zeroed block leaves recId at 0, and the tests see the
// record count grow with each call.
int32_t writeNew(uint8_t handle, const QByteArray &data)
{
    ZazaRawRecord block{};
    block.dbHandle = handle;
    // The block wants a writable pointer, so the data is copied; the copy lives until the call has
    // returned.
    QByteArray copy = data;
    block.buffer = reinterpret_cast<uint8_t *>(copy.data());
    block.recSize = uint32_t(copy.size());
    block.totalBytes = uint16_t(copy.size());
    return SyncWriteRec(&block);
}

constexpr int32_t kTooManyOpen = 268452867;
constexpr int32_t kAlreadyOpen = 16396;
constexpr int32_t kNoWriteAccess = 16393;
constexpr int32_t kBadArgument = 16399;

} // namespace

TEST(SyncManager, OneOpenDatabaseAtATime)
{
    ZazaSandbox sandbox;
    ConnectedHandheld handheld(sandbox);
    handheld.put("PORTADOR", 1);
    handheld.put("PROTOCOLO", 2);

    uint8_t first = 0, second = 0;
    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &first, 0xC0), 0);
    // The limit applies to the database already open as well as to another one, and whatever the
    // access mode.
    EXPECT_EQ(SyncOpenDB("PROTOCOLO", 0, &second, 0xC0), kTooManyOpen);
    EXPECT_EQ(SyncOpenDB("PORTADOR", 0, &second, 0x80), kTooManyOpen);
    ZazaCreateDb create{};
    qstrcpy(create.name, "NOVA");
    EXPECT_EQ(SyncCreateDB(&create), kTooManyOpen);
    // Deleting the open database has a code of its own, different from the one for opening a
    // second.
    EXPECT_EQ(SyncDeleteDB("PROTOCOLO", 0), kAlreadyOpen);
    ASSERT_EQ(writeNew(first, "posted"), 0);
    ASSERT_EQ(SyncCloseDB(first), 0);
    EXPECT_EQ(SyncCloseDB(first), 16397);   // a closed handle stays closed

    // What was posted is there for the next one to open.
    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &second, 0x80), 0);
    // A new handle differs from the closed one, so a stale copy of the old handle cannot reach the
    // new database.
    EXPECT_NE(second, first);
    uint16_t count = 0;
    EXPECT_EQ(SyncGetDBRecordCount(second, &count), 0);
    // Two records from the setup and the posted one.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(SyncCloseDB(second), 0);
    EXPECT_EQ(handheld.stored("PROTOCOLO").records.size(), 3);
}

TEST(SyncManager, AReadOnlyHandleRefusesEveryChange)
{
    ZazaSandbox sandbox;
    ConnectedHandheld handheld(sandbox);
    handheld.put("PROTOCOLO", 2, "app");
    uint8_t h = 0;
    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &h, 0x80), 0);
    ZazaRawRecord existing{};
    existing.dbHandle = h;
    // The id of the first record that put() wrote, so the deletion is refused for the access mode
    // and not for an unknown record.
    existing.recId = 0x100;
    uint8_t byte = 'x';
    ZazaDbInfoBlock info{};
    info.totalBytes = 1;
    info.buffer = &byte;
    const struct { const char *call; std::function<int32_t()> run; } calls[] = {
        {"SyncWriteRec", [&] { return writeNew(h, "novo"); }},
        {"SyncDeleteRec", [&] { return SyncDeleteRec(&existing); }},
        {"SyncPurgeAllRecs", [&] { return SyncPurgeAllRecs(h); }},
        {"SyncPurgeDeletedRecs", [&] { return SyncPurgeDeletedRecs(h); }},
        {"SyncResetSyncFlags", [&] { return SyncResetSyncFlags(h); }},
        {"SyncWriteDBAppInfoBlock", [&] { return SyncWriteDBAppInfoBlock(h, &info); }},
    };
    // The calls are stored as functions so that they all run on the one open handle and a failure
    // names the call.
    for (const auto &c : calls)
        EXPECT_EQ(c.run(), kNoWriteAccess) << c.call;
    ASSERT_EQ(SyncCloseDB(h), 0);
    const auto db = handheld.stored("PROTOCOLO");
    EXPECT_EQ(db.records.size(), 2);
    // The flag is still set and the count and appInfo are as before, so the refused calls changed
    // nothing on the disk either.
    EXPECT_EQ(db.records[0].attributes, 0x40);
    EXPECT_EQ(db.appInfo, QByteArray("app"));
}

TEST(SyncManager, CreateOpenAndDeleteAgreeOnTheNameLength)
{
    ZazaSandbox sandbox;
    ConnectedHandheld handheld(sandbox);
    // 31 characters are the longest name accepted; 32 must be refused by creating, opening and
    // deleting alike.
    for (const QByteArray &name : {QByteArray(31, 'N'), QByteArray(32, 'N')}) {
        const int32_t expected = name.size() == 31 ? 0 : kBadArgument;
        ZazaCreateDb create{};
        std::memcpy(create.name, name.constData(), name.size());
        // The block's field is full with 32 characters: no NUL ends that name.
        EXPECT_EQ(SyncCreateDB(&create), expected) << name.size();
        // Creating leaves the database open under the handle in the block. Without this close, the
        // open below would be refused because one is already open.
        if (expected == 0) {
            EXPECT_EQ(SyncCloseDB(create.dbHandle), 0);
        }
        // The 40 zeroed bytes leave a NUL after 32 characters too, so the text passed to the next
        // calls is properly ended.
        char nameText[40] = {};
        std::memcpy(nameText, name.constData(), name.size());
        uint8_t h = 0;
        EXPECT_EQ(SyncOpenDB(nameText, 0, &h, 0x80), expected) << name.size();
        if (expected == 0) {
            EXPECT_EQ(SyncCloseDB(h), 0);
        }
        EXPECT_EQ(SyncDeleteDB(nameText, 0), expected) << name.size();
    }
    // The accepted name was deleted again and the refused one never produced a file.
    EXPECT_TRUE(QDir(sandbox.home() + QStringLiteral("/Carlos/Handheld")).entryList(QDir::Files).isEmpty());
}

TEST(SyncManager, WritesReachTheFileAtCloseAndAPurgeAtOnce)
{
    ZazaSandbox sandbox;
    ConnectedHandheld handheld(sandbox);
    handheld.put("PROTOCOLO", 2);
    uint8_t h = 0;
    // Both uses of h are opened with 0xC0, the mode that allows changes; 0x80 would refuse the
    // writes and the purge.
    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &h, 0xC0), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(writeNew(h, "novo"), 0);
    EXPECT_EQ(handheld.stored("PROTOCOLO").records.size(), 2);   // still in memory
    ASSERT_EQ(SyncCloseDB(h), 0);
    // The two stored records plus the three that were written before the close.
    EXPECT_EQ(handheld.stored("PROTOCOLO").records.size(), 5);

    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &h, 0xC0), 0);
    ASSERT_EQ(SyncPurgeAllRecs(h), 0);
    // The file is read while the handle is still open, so an empty list proves the purge did not
    // wait for the close.
    EXPECT_TRUE(handheld.stored("PROTOCOLO").records.isEmpty());   // before the close
    ASSERT_EQ(SyncCloseDB(h), 0);
}

// A sync installs what the Install Aide queued, for the handheld and for its card, and
// empties the queue, so that the same files can be queued again; a file named otherwise
// than its database becomes that database. A file that is no handheld database stays
// queued, and the sync says so.
TEST(HotSync, ASyncInstallsTheQueuedFilesAndEmptiesTheQueue)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    const auto user = DesktopState::userByName(QStringLiteral("Carlos"));
    ASSERT_TRUE(user);
    const QString files = sandbox.work() + QStringLiteral("/prc");
    ASSERT_EQ(sandbox.run(QStringLiteral("handheld-files"), {files}).exitCode, 0);
    orv::zaza::HandheldDatabase list;
    list.name = "PROTOCOLO";
    // The length of 3 keeps the NUL that ends the field.
    list.records.append({0x40, list.nextUniqueId(), QByteArray("12\0", 3)});
    ASSERT_TRUE(list.save(files + QStringLiteral("/lista.pdb")));
    QFile junk(files + QStringLiteral("/curto.prc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("curto");
    junk.close();

    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(não há)");
    };
    // The queue and the handheld have separate folders for the user, each with a Card0 subfolder
    // for the card.
    const QString install = DesktopState::installFolder(*user);
    const QString handheld = DesktopState::handheldFolder(*user);
    struct Queued { QString source, queued, installed; };
    // lista.pdb arrives as PROTOCOLO.pdb because the name stored inside the database decides,
    // while the card's file stays under Card0.
    const Queued installed[] = {
        {QStringLiteral("Protocolo.prc"), QStringLiteral("Protocolo.prc"), QStringLiteral("Protocolo.prc")},
        {QStringLiteral("lista.pdb"), QStringLiteral("lista.pdb"), QStringLiteral("PROTOCOLO.pdb")},
        {QStringLiteral("NSBRuntime.prc"), QStringLiteral("Card0/NSBRuntime.prc"), QStringLiteral("Card0/NSBRuntime.prc")},
    };
    // Creates the install folder itself along with the card's subfolder.
    QDir().mkpath(install + QStringLiteral("/Card0"));
    for (const Queued &q : installed)
        ASSERT_TRUE(QFile::copy(files + u'/' + q.source, install + u'/' + q.queued)) << q.queued.toStdString();
    ASSERT_TRUE(QFile::copy(junk.fileName(), install + QStringLiteral("/curto.prc")));

    const auto sync = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(sync.exitCode, 1);
    // The handheld's files come before the card's. Within the folder capitals sort before small
    // letters, so Protocolo.prc precedes curto.prc, and the files after the refused one are still
    // installed.
    EXPECT_EQ(lines(sync.out), (QStringList{"Instalado: Protocolo.prc",
                                           "Não foi possível instalar curto.prc: não é um banco de dados do Zaza",
                                           "Instalado: lista.pdb", "Instalado: NSBRuntime.prc"}));
    for (const Queued &q : installed) {
        EXPECT_FALSE(QFile::exists(install + u'/' + q.queued)) << q.queued.toStdString();
        // Installing copies the bytes unchanged, even when the file gets another name.
        EXPECT_EQ(bytesOf(handheld + u'/' + q.installed), bytesOf(files + u'/' + q.source)) << q.installed.toStdString();
    }
    EXPECT_TRUE(QFile::exists(install + QStringLiteral("/curto.prc")));

    // The installed list is the handheld's PROTOCOLO for the sync manager.
    {
        // Created for its stored() helper, which looks for the file by database name, as the sync
        // manager does.
        ConnectedHandheld connected(sandbox);
        EXPECT_EQ(connected.stored("PROTOCOLO").records.size(), 1);
    }
    // Out of the queue, a file can be queued again.
    const QByteArray again = QFile::encodeName(files + QStringLiteral("/Protocolo.prc"));
    // The file was queued and installed once already, so this succeeds only because the sync took
    // it out of the queue. The repeat is refused while it waits there.
    EXPECT_EQ(PltInstallFile("Carlos", again.constData()), 0);
    EXPECT_EQ(PltInstallFile("Carlos", again.constData()), ZAZA_ERR_PLT_ALREADY_QUEUED);
}

TEST(FaultInjection, NthCallAfterItsEffectAMovedFileAndTheCallTrace)
{
    ZazaSandbox sandbox;
    ConnectedHandheld handheld(sandbox);
    handheld.put("PROTOCOLO", 0);
    QFile trace(FaultInjection::traceFile());
    // Creates the trace empty before the first call, so that it holds this test's calls and
    // nothing else.
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.close();
    const QString file = sandbox.work() + QStringLiteral("/moving"), moved = file + QStringLiteral(".away");
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    // A rule gives the code to return, then which call it applies to, then "after" if the call
    // should take effect first. Without the last two it hits the next call, before its effect.
    FaultInjection::plant(QStringLiteral("SyncWriteRec"), QStringLiteral("16404 2 after"));
    FaultInjection::plant(QStringLiteral("SyncCloseDB"), QStringLiteral("16405"));
    FaultInjection::plant(QStringLiteral("SyncOpenDB"), QStringLiteral("move ") + file + u' ' + moved);

    uint8_t h = 0;
    ASSERT_EQ(SyncOpenDB("PROTOCOLO", 0, &h, 0xC0), 0);   // the file moved, the call went on
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QFile::exists(moved));
    EXPECT_EQ(writeNew(h, "um"), 0);
    // The caller is told of a failure although the record was added, as when an answer is lost on
    // the way.
    EXPECT_EQ(writeNew(h, "dois"), 16404);   // the second one, after it took effect
    EXPECT_EQ(writeNew(h, "tres"), 0);
    EXPECT_EQ(SyncCloseDB(h), 16405);         // before its effect: still open
    EXPECT_EQ(SyncCloseDB(h), 0);
    // "um", "dois" and "tres" are all stored, including the one whose write reported an error.
    EXPECT_EQ(handheld.stored("PROTOCOLO").records.size(), 3);
    // The trace notes the code the caller received, so the planted failures appear in it and the
    // moved file does not.
    EXPECT_EQ(lines(readFile(trace.fileName())),
              (QStringList{"SyncOpenDB 0", "SyncWriteRec 0", "SyncWriteRec 16404", "SyncWriteRec 0",
                           "SyncCloseDB 16405", "SyncCloseDB 0"}));
    // Each rule is removed once it has been applied.
    EXPECT_TRUE(readFile(FaultInjection::rulesFile()).isEmpty());
}

TEST(FaultInjection, AKillPointEndsTheHostAtThatCall)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    ASSERT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("register"), conduitLibrary("tst1")}).exitCode, 0);
    const QString log = sandbox.home() + QStringLiteral("/Carlos/HotSync.log");

    // Before its effect the entry is not written; after, it is, and the host still dies.
    for (const QString &rule : {QStringLiteral("kill"), QStringLiteral("kill 1 after")}) {
        // The log of the first round would otherwise make the check on its existence meaningless
        // in the second.
        QFile::remove(log);
        FaultInjection::plant(QStringLiteral("LogAddEntry"), rule);
        const auto run = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
        // QProcess-style results have no real exit code here, so -1 stands for a process that did
        // not end by itself.
        EXPECT_EQ(run.exitCode, -1) << rule.toStdString();   // ended by a signal
        // The host prints a conduit's result after the conduit returns, and it dies inside the
        // conduit's call to LogAddEntry.
        EXPECT_FALSE(run.out.contains(QStringLiteral("(tst1): 0")));
        EXPECT_EQ(QFile::exists(log), rule.endsWith(u"after")) << rule.toStdString();
    }
}

TEST(HandheldFiles, WritesTheApplicationAndItsRuntimeAsResourceDatabases)
{
    ZazaSandbox sandbox;
    const QString out = sandbox.work() + QStringLiteral("/prc");
    ASSERT_EQ(sandbox.run(QStringLiteral("handheld-files"), {out}).exitCode, 0);

    QFile app(out + QStringLiteral("/Protocolo.prc"));
    ASSERT_TRUE(app.open(QIODevice::ReadOnly));
    // The size adds up from the parts: a 78-byte header, two entries of 10 bytes, 2 of padding and
    // 27 of text make 127.
    const QByteArray bytes = app.readAll();
    // Header, the two resource entries, padding and the texts, by position.
    ASSERT_EQ(bytes.size(), 127);
    EXPECT_EQ(bytes.left(32), QByteArray("Protocolo").leftJustified(32, '\0'));
    EXPECT_EQ(bytes.mid(32, 4), QByteArray::fromHex("00090001"));   // resource database, backup; version 1
    EXPECT_EQ(bytes.mid(60, 8), QByteArray("applvk37"));
    EXPECT_EQ(bytes.mid(76, 2), QByteArray::fromHex("0002"));
    // An entry is a type, a 16-bit id and a 32-bit offset, all big-endian. This one has id 1000
    // and points to 0x64, which is 100, where the texts begin.
    EXPECT_EQ(bytes.mid(78, 10), QByteArray("tAIN") + QByteArray::fromHex("03e800000064"));
    // The second text starts at 0x6e, which is 110: the 100 above plus the ten bytes of
    // "Protocolo" and its NUL.
    EXPECT_EQ(bytes.mid(88, 10), QByteArray("tver") + QByteArray::fromHex("00010000006e"));
    EXPECT_EQ(bytes.mid(98, 2), QByteArray::fromHex("0000"));
    // The length of 27 counts both NULs, ten bytes for the first text and 17 for the second.
    EXPECT_EQ(bytes.mid(100), QByteArray("Protocolo\0" "1.0 (substituto)\0", 27));

    // For the runtime files the type alone is checked: the four bytes at offset 60 read "libr"
    // where the application has "appl".
    for (const char *runtime : {"NSBRuntime.prc", "NSBSystemLib.prc"}) {
        QFile file(out + u'/' + QLatin1StringView(runtime));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << runtime;
        EXPECT_EQ(file.read(68).mid(60, 4), QByteArray("libr")) << runtime;
    }
}
