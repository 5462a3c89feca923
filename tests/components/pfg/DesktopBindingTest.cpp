/*
 * Checks how the desktop folder is worked out from the HotSyncPath registry value and how the
 * libraries in that folder are bound. Once a folder is found it is kept, so a new value counts
 * only after UnbindVodaLibraries. Binding reports success or failure as its result and leaves the
 * reasons in VodaBindingMessages. Calls through VODA_CALL still answer when nothing is bound, with
 * kVodaNotBound or, for the user count, 0. The registry value outlives a test, so the fixture
 * writes it back afterwards.
 */
#include "components/pfg/VodaDesktop.h"
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include "platform/registry/Registry.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

namespace {

const QString kCoreKey = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop\\Core");

void setHotSyncPath(const QString &value)
{
    orv::Registry registry;
    ASSERT_TRUE(registry.openKey(kCoreKey, true));
    registry.writeString(QStringLiteral("HotSyncPath"), value);
}

// Each test starts unbound and leaves the build's own stand-ins bound again.
class DesktopBinding : public testing::Test
{
protected:
    void SetUp() override { orv::voda::UnbindVodaLibraries(); }
    void TearDown() override
    {
        // The last path component is dropped when the folder is worked out, so this value leads to
        // the program folder itself. The unbinding that follows makes the next lookup read it.
        setHotSyncPath(orv::test::programFolder() + QStringLiteral("/hotsync"));
        orv::voda::UnbindVodaLibraries();
    }
};

} // namespace

TEST_F(DesktopBinding, FolderComesFromHotSyncPathAndIsKept)
{
    setHotSyncPath(QStringLiteral("/opt/zaza/HotSync"));
    EXPECT_EQ(GetVodaDesktopFolder(), QStringLiteral("/opt/zaza/"));
    setHotSyncPath(QStringLiteral("/elsewhere/HotSync"));
    EXPECT_EQ(GetVodaDesktopFolder(), QStringLiteral("/opt/zaza/"));   // found once per load

    orv::voda::UnbindVodaLibraries();
    // A value that already ends in a separator has no file name to drop and gives the same folder.
    setHotSyncPath(QStringLiteral("/opt/zaza/"));
    EXPECT_EQ(GetVodaDesktopFolder(), QStringLiteral("/opt/zaza/"));
}

TEST_F(DesktopBinding, WithoutAFolderItIsSearchedAgain)
{
    {
        orv::Registry registry;
        ASSERT_TRUE(registry.openKey(kCoreKey, true));
        registry.deleteValue(QStringLiteral("HotSyncPath"));
    }
    // An empty result is not kept, so the value set next is found without unbinding in between.
    EXPECT_EQ(GetVodaDesktopFolder(), QString());
    setHotSyncPath(QStringLiteral("/opt/zaza/HotSync"));
    EXPECT_EQ(GetVodaDesktopFolder(), QStringLiteral("/opt/zaza/"));
}

TEST_F(DesktopBinding, StandInsBindCompletely)
{
    EXPECT_TRUE(orv::voda::BindVodaLibraries());
    EXPECT_TRUE(orv::voda::VodaBindingMessages().isEmpty());
    EXPECT_EQ(GetVodaDesktopFolder(), orv::test::programFolder() + u'/');
    // A function kept only for the binding answers "not supported".
    EXPECT_NE(orv::voda::VodaFunction(orv::voda::Library::SyncMgr, "SyncRebootSystem"), nullptr);
    int32_t handle = 0;
    EXPECT_EQ(VODA_CALL(SyncMgr, SyncRegisterConduit)(&handle), 0);
    EXPECT_GT(handle, 0);
}

TEST_F(DesktopBinding, MissingLibrariesAnswerInsteadOfCrashing)
{
    QTemporaryDir empty;
    setHotSyncPath(empty.path() + QStringLiteral("/HotSync"));
    EXPECT_FALSE(orv::voda::BindVodaLibraries());
    // The folder exists but has no libraries at all, yet only these two are reported.
    EXPECT_EQ(orv::voda::VodaBindingMessages(),
              (QStringList{QStringLiteral("pfgUserData: Unable to load userdata.dll"),
                           QStringLiteral("pfgSyncMgr: Unable to load sync20.dll")}));
    uint8_t handle = 0;
    EXPECT_EQ(VODA_CALL(SyncMgr, SyncOpenDB)("PROTOCOLO", 0, &handle, 0x80), orv::voda::kVodaNotBound);
    EXPECT_EQ(VODA_CALL(UserData, UmGetUserCount)(), 0);
    EXPECT_EQ(handle, 0);
}

TEST_F(DesktopBinding, LibraryWithoutARequiredNameFailsTheBinding)
{
    // One library is really another (hsapi), so it lacks its own functions. Unlike a missing
    // user-data library, a user-data library without them stops the binding too.
    const struct { const char *impostor; const char *message; } cases[] = {
        {"libsync20.so", "Assertion failure (pfgSyncMgr: SyncAddLogEntry missing)"},
        {"libuserdata.so", "Assertion failure (pfgUserData: UmGetUserCount missing)"},
    };
    const QString bin = orv::test::programFolder();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.impostor);
        // SetUp unbinds only before the first case; without this the second would start from what
        // the first left.
        orv::voda::UnbindVodaLibraries();
        QTemporaryDir folder;
        // Five libraries are links to the real ones. The impostor is a copy of libhsapi.so under
        // another name, a file of its own beside the linked libhsapi.so.
        for (const char *lib : {"libuserdata.so", "libsync20.so", "libcondmgr.so", "libhslog20.so", "libinstaide.so", "libhsapi.so"}) {
            const QString target = folder.path() + u'/' + QLatin1StringView(lib);
            if (qstrcmp(lib, c.impostor) == 0)
                ASSERT_TRUE(QFile::copy(bin + QStringLiteral("/libhsapi.so"), target));
            else
                ASSERT_TRUE(QFile::link(bin + u'/' + QLatin1StringView(lib), target));
        }
        setHotSyncPath(folder.path() + QStringLiteral("/HotSync"));
        EXPECT_FALSE(orv::voda::BindVodaLibraries());
        EXPECT_EQ(orv::voda::VodaBindingMessages(), QStringList{QString::fromLatin1(c.message)});
        int32_t handle = 0;
        // In the libuserdata.so case the sync library is the right one, yet its functions answer
        // as not bound: one bad library leaves the others unusable too.
        EXPECT_EQ(VODA_CALL(SyncMgr, SyncRegisterConduit)(&handle), orv::voda::kVodaNotBound);
    }
}

TEST_F(DesktopBinding, HotSyncPathWrittenTheWindowsWay)
{
    // Backslashes separate here as slashes do above, and the last one is kept in the folder.
    const struct { const char *value; const char *folder; } cases[] = {
        {"C:\\Zaza\\HotSync.exe", "C:\\Zaza\\"},
        {"C:\\Zaza\\", "C:\\Zaza\\"},
    };
    for (const auto &c : cases) {
        orv::voda::UnbindVodaLibraries();
        setHotSyncPath(QString::fromLatin1(c.value));
        EXPECT_EQ(GetVodaDesktopFolder(), QString::fromLatin1(c.folder)) << c.value;
    }
}
