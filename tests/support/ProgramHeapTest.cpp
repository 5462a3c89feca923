// The heap of every program of ours as the C library sets it: what a program frees, a large
// block or the top of its heap, goes back to the system (a heap that kept it held a return's
// hundreds of megabytes until the program ended). A heap policy is set first thing in main, so
// each program is started the cheapest way that runs its main and returns from it; the probe
// preloaded into it (HeapProbe.c) tells its heap as it ends.

#include "tests/support/HeapProbe.h"
#include "tests/support/HttpTestServer.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr int kStartMs = 10000;
constexpr int kEndMs = 30000;
constexpr int kKilledMs = 5000;

struct ProgramStart
{
    const char *program;      // in the build's program folder
    QStringList arguments;
    bool withoutDisplay;
    // Set: the program runs as a copy in a folder of its own, with an empty file of this name
    // beside it.
    const char *besideIt;
    int exitCode;
};

const ProgramStart kStarts[] = {
    // Without a display the desktop program says so and returns, before its first window.
    {"Zaza", {}, true, nullptr, 1},
    // Without arguments the install tool loads the Install Aide and shows its usage.
    {"Tolvex", {}, false, nullptr, 1},
    // Silent, on a list with nothing newer, the updater starts the program it was given and
    // ends; that program is a file that cannot run, so nothing more starts.
    {"Auto", {"Zaza"}, false, "Zaza", 0},
};

// A row in GoogleTest's report by its program, not by its bytes.
void PrintTo(const ProgramStart &start, std::ostream *os)
{
    *os << start.program;
}

class ProgramHeap : public testing::TestWithParam<ProgramStart>
{
protected:
    ProgramHeap()
    {
        // Every program asks this server for updates, none the maker's.
        m_updateServer.setResponse("/autoupdate/autoupdate.xml",
                                   {200, "<lista></lista>", {}, orv::test::HttpResponse::Delivery::Whole});
    }

    // The program to run: the build's own, or a copy in the test's folder beside its file.
    QString program(const ProgramStart &start) const
    {
        const QString built = QStringLiteral(ORV_TEST_BIN_DIR "/") + QLatin1StringView(start.program);
        if (!start.besideIt)
            return built;
        if (!m_folder.isValid())
            return {};
        const QString copy = m_folder.filePath(QLatin1StringView(start.program));
        QFile beside(m_folder.filePath(QLatin1StringView(start.besideIt)));
        if (!QFile::copy(built, copy) || !QFile::setPermissions(copy, QFile::permissions(built))
            || !beside.open(QIODevice::WriteOnly))
            return {};
        return copy;
    }

    QProcessEnvironment environment(const ProgramStart &start, const orv::test::HeapProbe &probe) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        probe.addTo(environment);
        environment.insert(QStringLiteral("ORV_UPDATE_SERVER"), m_updateServer.address());
        if (start.withoutDisplay) {
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
            environment.insert(QStringLiteral("DISPLAY"), QString());
        }
        return environment;
    }

    orv::test::HttpTestServer m_updateServer;
    QTemporaryDir m_folder;
};

TEST_P(ProgramHeap, GivesBackWhatItFrees)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the heap";
#endif
    const ProgramStart &start = GetParam();
    const orv::test::HeapProbe probe;
    QProcess process;
    process.setProgram(program(start));
    ASSERT_FALSE(process.program().isEmpty()) << "no copy of " << start.program << " in "
                                              << m_folder.path().toStdString();
    process.setArguments(start.arguments);
    process.setProcessEnvironment(environment(start, probe));
    process.start();
    ASSERT_TRUE(process.waitForStarted(kStartMs)) << start.program << " did not start: "
                                                  << process.errorString().toStdString();
    if (!process.waitForFinished(kEndMs)) {
        process.kill();
        process.waitForFinished(kKilledMs);
        FAIL() << start.program << " did not end within " << kEndMs / 1000 << " s";
    }
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << start.program << " crashed";
    EXPECT_EQ(process.exitCode(), start.exitCode) << start.program << ": "
                                                  << process.readAllStandardError().toStdString();
    EXPECT_EQ(probe.verdict().toStdString(), "mapped returned") << "the heap of " << start.program;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramHeap, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<ProgramStart> &info) {
                             return std::string(info.param.program);
                         });

} // namespace
