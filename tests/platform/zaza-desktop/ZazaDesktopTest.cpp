// The stand-in HotSync Manager and handheld tool, run as the processes they are.

#include "DesktopState.h"
#include "HandheldDatabase.h"
#include "Registry.h"
#include "ZazaDesktopSdk.h"
#include "ZazaSandbox.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <gtest/gtest.h>

using orv::test::ZazaSandbox;
using orv::zaza::DesktopState;

namespace {

QString conduitLibrary(const char *creator)
{
    return ZazaSandbox::programFolder() + QStringLiteral("/libconduit_") + QLatin1StringView(creator) + QStringLiteral(".so");
}

QStringList lines(const QString &text) { return text.split(u'\n', Qt::SkipEmptyParts); }

QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(HotSync, ListsAndAddsUsers)
{
    ZazaSandbox sandbox;
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("users")}).out, QString());
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("adduser"), QStringLiteral("Ana Lima")}).exitCode, 0);
    sandbox.addUser(QStringLiteral("Carlos"));
    const auto run = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("users")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(lines(run.out), (QStringList{"Ana Lima", "Carlos"}));
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("bogus")}).exitCode, 1);
}

TEST(HotSync, SetupRecordsItselfAsTheHotSyncManager)
{
    ZazaSandbox sandbox;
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
    QSettings conduits(DesktopState::conduitsFile(), QSettings::IniFormat);
    EXPECT_EQ(conduits.value(QStringLiteral("tst1/Name")).toString(), conduitLibrary("tst1"));
    EXPECT_EQ(conduits.value(QStringLiteral("tst2/Priority")).toInt(), 1);
    EXPECT_EQ(conduits.value(QStringLiteral("Refreshes")).toInt(), 2);
    const auto listed = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("conduits")});
    EXPECT_EQ(lines(listed.out), (QStringList{"tst2\t" + conduitLibrary("tst2") + "\tTeste tst2",
                                             "tst1\t" + conduitLibrary("tst1") + "\tTeste tst1"}));

    // Registering again is refused by the Conduit Manager: the creator is in use.
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("register"), conduitLibrary("tst1")}).exitCode, 1);

    const auto sync = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(sync.exitCode, 0) << sync.out.toStdString();
    EXPECT_EQ(lines(sync.out), (QStringList{"  tst2 para Carlos", "Teste tst2 (tst2): 0",
                                           "  tst1 para Carlos", "Teste tst1 (tst1): 0"}));
    EXPECT_EQ(lines(readFile(sandbox.home() + QStringLiteral("/Carlos/HotSync.log"))),
              (QStringList{"-1\ttst2 para Carlos", "-1\ttst1 para Carlos"}));

    // A sync manager failure reaches the conduit, which returns its code.
    DesktopState::failOnce(QStringLiteral("SyncRegisterConduit"), 16394);
    const auto failed = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.out.contains(QStringLiteral("Teste tst2 (tst2): 16394")));
    EXPECT_TRUE(failed.out.contains(QStringLiteral("Teste tst1 (tst1): 0")));

    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("unregister"), conduitLibrary("tst2")}).exitCode, 0);
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("unregister"), conduitLibrary("tst2")}).exitCode, 1);
    const auto after = sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Carlos")});
    EXPECT_EQ(lines(after.out), (QStringList{"  tst1 para Carlos", "Teste tst1 (tst1): 0"}));
    EXPECT_EQ(sandbox.run(QStringLiteral("hotsync"), {QStringLiteral("sync"), QStringLiteral("Rui")}).exitCode, 1);
}

TEST(HandheldTool, CreatesAddsSignsAndEditsRecords)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    auto hh = [&](const QStringList &args) { return sandbox.run(QStringLiteral("handheld"), args); };
    const QString user = QStringLiteral("Carlos"), db = QStringLiteral("PROTOCOLO");
    EXPECT_EQ(hh({"create", user, db, "vk37"}).exitCode, 0);
    EXPECT_EQ(hh({"create", user, db, "vk37"}).exitCode, 1);
    EXPECT_EQ(hh({"add", user, db, "7", "", "Padaria", "", "", "", "", "", "()", "NS", "", "", ""}).exitCode, 0);
    EXPECT_EQ(hh({"add", user, db, "8", "", "Mercado", "", "", "", "", "", "()", "NN", "", "", ""}).exitCode, 0);
    EXPECT_EQ(hh({"sign", user, db, "1", "01/02/2026", "10:11:12", "1,1 5,5"}).exitCode, 0);
    EXPECT_EQ(hh({"edit", user, db, "2", "3", "Mercado Sul"}).exitCode, 0);
    EXPECT_EQ(hh({"edit", user, db, "9", "3", "x"}).exitCode, 1);
    EXPECT_EQ(hh({"list", "Rui", db}).exitCode, 1);

    orv::zaza::HandheldDatabase pdb;
    ASSERT_TRUE(pdb.load(sandbox.home() + QStringLiteral("/Carlos/Handheld/PROTOCOLO.pdb")));
    EXPECT_EQ(pdb.creator, 0x766B3337u);
    EXPECT_EQ(pdb.type, 0x44415441u);
    ASSERT_EQ(pdb.records.size(), 2);
    EXPECT_EQ(pdb.records[0].data, QByteArray("7\0\0Padaria\0\0\0\0\0\0()\0SS\0" "01/02/2026\0" "10:11:12\0" "1,1 5,5\0", 50));
    EXPECT_TRUE(pdb.records[1].attributes & 0x40);   // changed on the handheld
    EXPECT_NE(pdb.records[0].uniqueId, pdb.records[1].uniqueId);

    const auto list = hh({"list", user, db});
    EXPECT_EQ(lines(list.out).value(1), QStringLiteral("2\t8\t\tMercado Sul\t\t\t\t\t\t()\tNN\t\t\t"));
}

TEST(DesktopLibraries, UsersFoldersAndConduitFolders)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    sandbox.addUser(QStringLiteral("Ana Lima"));
    EXPECT_EQ(UmGetUserCount(), 2);
    uint32_t id = 0;
    ASSERT_EQ(UmGetUserID(1, &id), 0);
    EXPECT_EQ(UmGetUserID(2, &id), -501);
    char buffer[256] = {};
    uint16_t size = 255;
    ASSERT_EQ(UmGetUserDirectory(id, buffer, &size), 0);
    EXPECT_STREQ(buffer, "Ana Lima");
    uint16_t tiny = 4;
    EXPECT_EQ(UmGetUserDirectory(id, buffer, &tiny), -502);
    uint16_t rootSize = 260;
    char root[260] = {};
    UmGetRootDirectory(root, &rootSize);
    EXPECT_EQ(QString::fromLocal8Bit(root), ZazaSandbox::programFolder() + u'/');

    int32_t coreSize = 255;
    ASSERT_EQ(CmGetCorePath(buffer, &coreSize), 0);
    EXPECT_EQ(QString::fromLocal8Bit(buffer), sandbox.home() + u'/');
    EXPECT_EQ(CmGetCreatorDirectory("vk37", buffer, &coreSize), -1003);
    ASSERT_EQ(CmInstallCreator("vk37", 1), 0);
    ASSERT_EQ(CmSetCreatorDirectory("vk37", "OrvVoda"), 0);
    ASSERT_EQ(CmGetCreatorDirectory("vk37", buffer, &coreSize), 0);
    EXPECT_STREQ(buffer, "OrvVoda");
    EXPECT_EQ(CmInstallCreator("vk3", 1), -1012);
    EXPECT_EQ(CmRemoveConduitByCreatorID("vk37"), 1);
    EXPECT_EQ(CmRemoveConduitByCreatorID("vk37"), -1003);
}

TEST(DesktopLibraries, NoHandheldOutsideASync)
{
    ZazaSandbox sandbox;
    qunsetenv("ZAZA_DESKTOP_SYNC_USER");
    uint8_t handle = 0;
    EXPECT_EQ(SyncOpenDB("PROTOCOLO", 0, &handle, 0x80), 16394);
    sandbox.addUser(QStringLiteral("Carlos"));
    qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
    EXPECT_EQ(SyncOpenDB("PROTOCOLO", 0, &handle, 0x80), 16387);
    qunsetenv("ZAZA_DESKTOP_SYNC_USER");
}

TEST(DesktopLibraries, OpenDatabaseInfoIsLittleEndianAtItsOffsets)
{
    ZazaSandbox sandbox;
    sandbox.addUser(QStringLiteral("Carlos"));
    orv::zaza::HandheldDatabase pdb;
    pdb.name = "PROTOCOLO";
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
    const uint8_t query[2] = {0xC0, handle};
    uint8_t info[114] = {};
    ASSERT_EQ(SyncReadOpenDbInfo(query, info), 0);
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
    const QByteArray result(reinterpret_cast<const char *>(info), sizeof info);
    for (const auto &f : fields)
        EXPECT_EQ(result.mid(f.offset, f.bytes.size()).toHex(), f.bytes.toHex()) << "offset " << f.offset;
}

TEST(HandheldFiles, WritesTheApplicationAndItsRuntimeAsResourceDatabases)
{
    ZazaSandbox sandbox;
    const QString out = sandbox.work() + QStringLiteral("/prc");
    ASSERT_EQ(sandbox.run(QStringLiteral("handheld-files"), {out}).exitCode, 0);

    QFile app(out + QStringLiteral("/Protocolo.prc"));
    ASSERT_TRUE(app.open(QIODevice::ReadOnly));
    const QByteArray bytes = app.readAll();
    // Header, the two resource entries, padding and the texts, by position.
    ASSERT_EQ(bytes.size(), 127);
    EXPECT_EQ(bytes.left(32), QByteArray("Protocolo").leftJustified(32, '\0'));
    EXPECT_EQ(bytes.mid(32, 4), QByteArray::fromHex("00090001"));   // resource database, backup; version 1
    EXPECT_EQ(bytes.mid(60, 8), QByteArray("applvk37"));
    EXPECT_EQ(bytes.mid(76, 2), QByteArray::fromHex("0002"));
    EXPECT_EQ(bytes.mid(78, 10), QByteArray("tAIN") + QByteArray::fromHex("03e800000064"));
    EXPECT_EQ(bytes.mid(88, 10), QByteArray("tver") + QByteArray::fromHex("00010000006e"));
    EXPECT_EQ(bytes.mid(98, 2), QByteArray::fromHex("0000"));
    EXPECT_EQ(bytes.mid(100), QByteArray("Protocolo\0" "1.0 (substituto)\0", 27));

    for (const char *runtime : {"NSBRuntime.prc", "NSBSystemLib.prc"}) {
        QFile file(out + u'/' + QLatin1StringView(runtime));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << runtime;
        EXPECT_EQ(file.read(68).mid(60, 4), QByteArray("libr")) << runtime;
    }
}
