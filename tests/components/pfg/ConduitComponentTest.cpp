// The conduit component: its identity, the singleton rule, its log entries and progress,
// and the sync's finished and aborted entries.

#include "components/pfg/VodaComponent.h"
#include "components/pfg/VodaRemoteTable.h"
#include "components/pfg/VodaSyncError.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include "CmLib/core/framework/Abort.h"

#include <QtCore/QFile>

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

namespace {

// A missing log gives an empty list, the same as a log without entries. Empty parts are skipped,
// so the newline after the last entry does not count as another one.
QStringList hotSyncLog()
{
    QFile file(orv::test::desktopHome() + QStringLiteral("/Carlos/HotSync.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Turns the outcome of a call into text that can be compared. A call that throws nothing gives a
// text no expected message equals, so the test fails with a clear difference; exceptions of other
// types go on to the test framework.
template <typename F>
QString errorOf(F &&f)
{
    try {
        f();
    } catch (const orv::Exception &e) {
        return e.message();
    }
    return QStringLiteral("(no exception)");
}

// The component is a member, so it is created before each test and destroyed after it, which the
// rule of one instance at a time requires. The log lies in the shared desktop folder and would
// carry entries from one test to the next, so it is removed first.
class Component : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(orv::test::desktopHome() + QStringLiteral("/Carlos/HotSync.log"));
        component.SetConduitName(QStringLiteral("Teste"));
    }

    TpfgVodaComponent component;
};

} // namespace

TEST_F(Component, Defaults)
{
    // The version is major * 256 + minor, so 1.0 is 1 * 256 + 0 = 256.
    EXPECT_EQ(component.Version(), 256);
    EXPECT_EQ(component.ConduitVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(component.Priority(), 2);
    EXPECT_EQ(component.Directory(), QStringLiteral("Default"));
    EXPECT_EQ(component.CreatorID(), QStringLiteral("STRT"));
    EXPECT_TRUE(component.CreatorFile().isEmpty());
}

TEST_F(Component, IdentityIsCheckedWhenSet)
{
    // 2.15 gives 2 * 256 + 15 = 527, and 255.255 gives 255 * 256 + 255 = 65535, the largest that
    // two bytes hold.
    const struct { const char *text; int version; } versions[] = {{"2.15", 527}, {"0.0", 0}, {"255.255", 65535}};
    for (const auto &v : versions) {
        component.SetConduitVersion(QString::fromLatin1(v.text));
        EXPECT_EQ(component.Version(), v.version) << v.text;
    }
    EXPECT_EQ(component.ConduitVersion(), QStringLiteral("255.255"));
    // Exactly two parts of plain digits are accepted, each up to 255: refused here are a missing
    // or third part, 256, a letter, an empty text, and a sign before either part.
    for (const char *bad : {"2", "1.256", "a.1", "1.2.3", "", ".", "-1.0", "1.+2"})
        EXPECT_EQ(errorOf([&] { component.SetConduitVersion(QString::fromLatin1(bad)); }),
                  QStringLiteral("The specified version string was invalid")) << bad;
    EXPECT_EQ(component.Version(), 65535);   // a refused value changes nothing

    // The values just outside both ends of the range; 4, the upper end, is accepted below.
    for (int bad : {-1, 5})
        EXPECT_EQ(errorOf([&] { component.SetPriority(bad); }), QStringLiteral("The priority must be in the range 0 to 4"));
    component.SetPriority(4);
    EXPECT_EQ(component.Priority(), 4);

    EXPECT_EQ(errorOf([&] { component.SetCreatorID(QStringLiteral("vk3")); }),
              QStringLiteral("The Creator ID must be four characters long"));
    // Only the length counts: a space and a punctuation mark are accepted.
    component.SetCreatorID(QStringLiteral("a b!"));
    EXPECT_EQ(TpfgVodaRemoteTable::DefaultCreatorID(), QStringLiteral("a b!"));   // handheld tables follow it
}

TEST_F(Component, OnePerLibrary)
{
    EXPECT_EQ(FindVodaComponent(), &component);
    // The second constructor throws, and the search below still finds the first component, so the
    // failed attempt has not taken its place or unregistered it.
    EXPECT_EQ(errorOf([] { TpfgVodaComponent second; }),
              QStringLiteral("The class \"TpfgVodaComponent\" has already been instantiated"));
    EXPECT_EQ(FindVodaComponent(), &component);
}

// Uses no fixture, so no component exists until the last step. Finding the component and writing
// to the log without one fail with different messages.
TEST(ComponentGone, NothingToFind)
{
    EXPECT_EQ(errorOf([] { FindVodaComponent(); }), QStringLiteral("The TpfgVodaComponent could not be found"));
    EXPECT_EQ(errorOf([] { WriteConduitLog(QStringLiteral("x"), -1, false); }),
              QStringLiteral("The singleton derived class was not found"));
    TpfgVodaComponent again;   // the first one went with its test
    EXPECT_EQ(FindVodaComponent(), &again);
}

TEST_F(Component, LogEntriesAndProgress)
{
    WriteConduitLog(QStringLiteral("Olá"), TpfgVodaComponent::PlainText, false);
    component.LogEntry(QStringLiteral("com hora"), TpfgVodaComponent::PlainText, true);
    const QStringList log = hotSyncLog();
    ASSERT_EQ(log.size(), 2);
    // An entry is its activity number, a tab and the text; plain text has the number -1.
    EXPECT_EQ(log[0], QStringLiteral("-1\tOlá"));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral(" com hora")));   // the stand-in writes the time before it
    EXPECT_NE(log[1], QStringLiteral("-1\tcom hora"));

    // The callback captures nothing and reaches the list only because it is static. A static
    // outlives the test, hence the clear.
    static QStringList shown;
    shown.clear();
    component.LogStatus(QStringLiteral("antes"));   // no callback: only kept
    QFile trace(orv::zaza::FaultInjection::traceFile());
    // Opening for writing empties the trace, so the comparison below sees only what follows: one
    // status sent with a callback set, and one yield.
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.close();
    component.SetProgressCallback([](const char *text) { shown << QString::fromLatin1(text); return int32_t(0); });
    component.LogStatus(QStringLiteral("durante"));
    component.SetProgressCallback(nullptr);
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(trace.readAll()), QStringLiteral("SyncYieldCycles 0\n"));
    trace.remove();
    // The status sent before the callback was set is not delivered later.
    EXPECT_EQ(shown, QStringList{QStringLiteral("durante")});
    EXPECT_EQ(component.LastStatus(), QStringLiteral("durante"));
}

// The first field of each log line is the activity: 19 started, 20 finished, 21 aborted. run
// clears the log, executes the conduit with the given handler and returns these numbers.
TEST_F(Component, TheSyncEndsWithOneFinishedOrAbortedEntry)
{
    const auto run = [&](std::function<void()> handler) {
        QFile::remove(orv::test::desktopHome() + QStringLiteral("/Carlos/HotSync.log"));
        component.OnExecConduit = [&](const TpfgSyncProperties &) { handler(); };
        // run is only after the log, so whatever the handler throws is swallowed here; that the
        // exception reaches the caller is checked at the end.
        try {
            component.ExecConduit(TpfgSyncProperties{});
        } catch (...) {
        }
        QStringList activities;
        for (const QString &line : hotSyncLog())
            activities << line.section(u'\t', 0, 0);
        return activities;
    };
    const auto started = [&] { component.LogEntry(QString(), TpfgVodaComponent::SyncStarted, false); };
    // The handler logs only the start; the component adds the finished entry. The next check logs
    // it in the handler too, and it still appears once.
    EXPECT_EQ(run(started), (QStringList{"19", "20"}));
    EXPECT_EQ(run([&] { started(); component.LogEntry(QStringLiteral("x"), TpfgVodaComponent::SyncFinished, false); }),
              (QStringList{"19", "20"}));
    // A failure before the start was logged leaves no entry, since there is no start to close.
    EXPECT_EQ(run([] { throw orv::Exception(QStringLiteral("antes do início")); }), QStringList{});
    EXPECT_EQ(run([&] { started(); throw orv::Exception(QStringLiteral("falhou")); }), (QStringList{"19", "21"}));
    EXPECT_FALSE(component.StartLogged());
    // The silent abort is no failure to report: no aborted entry, and the start stays open.
    EXPECT_EQ(run([&] { started(); throw orv::Abort(); }), QStringList{"19"});
    EXPECT_TRUE(component.StartLogged());

    component.OnExecConduit = [&](const TpfgSyncProperties &) { started(); throw orv::Exception(QStringLiteral("x")); };
    EXPECT_THROW(component.ExecConduit(TpfgSyncProperties{}), orv::Exception);   // and it goes on to the caller
}
