#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A program that ran the engine's backup service (engine, trace and character-set modules
// loaded) ends cleanly, every time. Left to the client library's clean-up at exit, the
// modules were unloaded under a thread of the engine still running in them: one exit in
// about fifteen crashed, more under load. Run many times, four at once.
TEST(ClientShutdown, AProgramThatRanTheBackupServiceEndsCleanlyEveryTime)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "the program backs up a local file whatever the server: the local copy of the test runs it";
    orv::test::TemporaryFolder folder;
    const QString missing = folder.filePath(QStringLiteral("sumiu.gdb"));
    constexpr int runs = 60;
    constexpr int together = 4;
    QStringList failures;
    for (int started = 0; started < runs; started += together) {
        std::vector<std::unique_ptr<QProcess>> peers;
        for (int i = 0; i < together; ++i) {
            peers.push_back(std::make_unique<QProcess>());
            peers.back()->start(QStringLiteral(ORV_FIREBIRD_PEER), {QStringLiteral("--backup"), missing});
        }
        for (const auto &peer : peers) {
            ASSERT_TRUE(peer->waitForFinished(60000));
            const QString error = QString::fromUtf8(peer->readAllStandardError());
            if (peer->exitStatus() != QProcess::NormalExit || peer->exitCode() != 0)
                failures << QStringLiteral("exit %1%2: %3")
                                .arg(peer->exitCode())
                                .arg(peer->exitStatus() == QProcess::CrashExit ? QStringLiteral(" (signal)") : QString())
                                .arg(error.left(300));
            else
                EXPECT_TRUE(error.contains(QStringLiteral("sumiu.gdb"))) << error.toStdString();   // the service answered
        }
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " of " << runs << " runs:\n"
                                    << failures.join(u'\n').toStdString();
}

} // namespace
