/*
 * Sets up the simulated desktop for the whole test program and gives tests direct access to the
 * handheld's database files. The environment class prepares a temporary folder, the environment
 * variables, the registry and one user before the first test runs. The helpers then write, read or
 * remove PDB files under that user's folder, bypassing the table code under test.
 */
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include "platform/registry/Registry.h"
#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/HandheldDatabase.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace orv::test {
namespace {

// Created on first use and then shared, so paths can be asked for at any time; the folder is
// removed when the program ends.
QTemporaryDir &tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

class ZazaDesktopEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir().isValid());
        // The variables come before the Registry object and addUser, so that both work inside the
        // temporary folder.
        qputenv("ZAZA_DESKTOP_HOME", desktopHome().toUtf8());
        qputenv("ORV_REGISTRY_FILE", (tempDir().path() + QStringLiteral("/registry.ini")).toUtf8());
        qputenv("ZAZA_DESKTOP_SYNC_USER", "Carlos");
        Registry registry;
        ASSERT_TRUE(registry.openKey(QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core"), true));
        registry.writeString(QStringLiteral("HotSyncPath"), programFolder() + QStringLiteral("/hotsync"));
        zaza::DesktopState::addUser(QStringLiteral("Carlos"));
    }
};

// Registration happens during static initialisation, before the tests are run. GoogleTest takes
// ownership of the object, so it is not deleted here.
[[maybe_unused]] const auto *const kEnvironment = testing::AddGlobalTestEnvironment(new ZazaDesktopEnvironment);

} // namespace

QString desktopHome() { return tempDir().path() + QStringLiteral("/desktop"); }
QString programFolder() { return QStringLiteral(ORV_TEST_BIN_DIR); }

QString handheldDbPath(const QString &name)
{
    // The folder name must match the user added in SetUp.
    return desktopHome() + QStringLiteral("/Carlos/Handheld/") + name + QStringLiteral(".pdb");
}

void putHandheldDb(const QString &name, const QList<HandheldRecord> &records, const QByteArray &appInfo)
{
    zaza::HandheldDatabase db;
    db.name = name.toLatin1();
    db.creator = 0x766B3337;   // vk37
    db.type = 0x44415441;      // DATA
    db.version = 256;
    db.created = 1234567890;
    db.appInfo = appInfo;
    // Records with ID 0 are numbered from 0x100 upwards; those with an ID of their own keep it and
    // do not advance the counter.
    quint32 nextId = 0x100;
    for (const HandheldRecord &r : records)
        db.records.append({r.attributes, r.uniqueId ? r.uniqueId : nextId++, r.data});
    // The handheld folder may not exist yet, and saving needs it.
    QDir().mkpath(QFileInfo(handheldDbPath(name)).absolutePath());
    ASSERT_TRUE(db.save(handheldDbPath(name)));
}

QList<HandheldRecord> handheldRecords(const QString &name)
{
    zaza::HandheldDatabase db;
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(db.load(handheldDbPath(name)));
    QList<HandheldRecord> list;
    for (const auto &r : db.records)
        list.append({r.data, r.attributes, r.uniqueId});
    return list;
}

QByteArray handheldAppInfo(const QString &name)
{
    zaza::HandheldDatabase db;
    EXPECT_TRUE(db.load(handheldDbPath(name)));
    return db.appInfo;
}

void removeHandheldDb(const QString &name)
{
    QFile::remove(handheldDbPath(name));
}

QByteArray strings(const QStringList &fields)
{
    // Each text is closed by its own NUL, the last one included: {"1", "ANA"} gives 6 bytes.
    QByteArray data;
    for (const QString &f : fields)
        data += f.toLatin1() + '\0';
    return data;
}

} // namespace orv::test
