// regsvr32 run as a process over a table of command lines, on the test conduit.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "tests/platform/zaza-desktop/ZazaSandbox.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

using orv::test::ZazaSandbox;

namespace {

// Names a file in the sandbox's program folder, where the test conduit and the library without the
// entry point are looked for.
QString bin(const char *file) { return ZazaSandbox::programFolder() + u'/' + QLatin1StringView(file); }

// Opens the conduits file anew on each call, so it sees what the regsvr32 process has just
// written. A registered creator shows up there as a group of its own.
bool registered(const char *creator)
{
    QSettings conduits(orv::zaza::DesktopState::conduitsFile(), QSettings::IniFormat);
    return conduits.childGroups().contains(QLatin1StringView(creator));
}

} // namespace

TEST(Regsvr32, ExitCodesOverCommandLines)
{
    ZazaSandbox sandbox;
    struct Case {
        QStringList arguments;
        int exitCode;
        bool tst1Registered;   // afterwards
        bool silent;
    };
    // The rows share one sandbox and run in order, so their codes depend on what came before:
    // registering twice gives 5 because the row above already registered tst1, and -U gives 5
    // because /u has just removed it. A row moved or dropped changes what later rows must expect.
    const Case cases[] = {
        {{}, 1, false, false},
        {{"/x", bin("libconduit_tst1.so")}, 1, false, false},
        {{bin("nothing.dll")}, 3, false, false},
        {{bin("libhsapi.so")}, 4, false, false},                  // no DllRegisterServer
        {{"/s", bin("libconduit_tst1.so")}, 0, true, true},
        {{bin("libconduit_tst1.so")}, 5, true, false},            // creator already in use
        {{"/u", "/s", bin("libconduit_tst1.so")}, 0, false, true},
        {{"-U", bin("libconduit_tst1.so")}, 5, false, false},     // nothing left to remove
        {{bin("conduit_tst1.dll")}, 0, true, false},               // a Windows name is mapped
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const auto run = sandbox.run(QStringLiteral("regsvr32"), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(registered("tst1"), c.tst1Registered);
        // Without /s a failed run must print something too, not just a successful one.
        EXPECT_EQ(run.out.isEmpty(), c.silent) << run.out.toStdString();
    }
}

TEST(Regsvr32, ReportsTheOutcome)
{
    ZazaSandbox sandbox;
    const auto ok = sandbox.run(QStringLiteral("regsvr32"), {bin("libconduit_tst1.so")});
    EXPECT_EQ(ok.out, QStringLiteral("DllRegisterServer em %1 teve êxito.\n").arg(bin("libconduit_tst1.so")));
    // The same command in the same sandbox now fails, as the first run has taken the creator.
    const auto failed = sandbox.run(QStringLiteral("regsvr32"), {bin("libconduit_tst1.so")});
    EXPECT_TRUE(failed.out.contains(QStringLiteral("0x80004005"))) << failed.out.toStdString();
}
