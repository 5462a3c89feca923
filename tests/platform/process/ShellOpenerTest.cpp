#include "platform/process/ShellOpener.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

namespace {

class RecordingOpener : public orv::ShellOpener
{
public:
    bool open(const orv::ShellRequest &request) override
    {
        requests.push_back(request);
        return true;
    }
    std::vector<orv::ShellRequest> requests;
};

} // namespace

TEST(ShellOpener, EveryRequestGoesThroughTheInstalledOpener)
{
    auto recorder = std::make_shared<RecordingOpener>();
    auto previous = orv::ShellOpener::install(recorder);
    EXPECT_TRUE(orv::openUrl(QStringLiteral("http://127.0.0.1/rota")));
    EXPECT_TRUE(orv::shellExecute(QStringLiteral("runas"), QStringLiteral("Auto.exe"), QStringLiteral("/update")));
    orv::ShellOpener::install(previous);

    ASSERT_EQ(recorder->requests.size(), 2u);
    EXPECT_EQ(recorder->requests[0].verb, QStringLiteral("open"));
    EXPECT_EQ(recorder->requests[0].file, QStringLiteral("http://127.0.0.1/rota"));
    EXPECT_EQ(recorder->requests[1].verb, QStringLiteral("runas"));
    EXPECT_EQ(recorder->requests[1].file, QStringLiteral("Auto.exe"));
    EXPECT_EQ(recorder->requests[1].parameters, QStringLiteral("/update"));
}

TEST(ShellOpener, TheDesktopOpenerStartsAProgramForOpenAndRunas)
{
    QTemporaryDir dir;
    orv::DesktopShellOpener opener;
    for (const QString &verb : {QStringLiteral("runas"), QStringLiteral("open"), QString()}) {
        const QString out = dir.filePath(verb + u".txt");
        qputenv("PROBE_OUT", out.toLocal8Bit());
        ASSERT_TRUE(opener.open({verb, QStringLiteral(PROBE), QStringLiteral("0 \"two words\" x")}));
        qunsetenv("PROBE_OUT");
        QDeadlineTimer deadline(10000);
        QFile file(out);
        while (!deadline.hasExpired() && (!file.exists() || file.size() < 12))
            QThread::msleep(20);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << verb.toStdString();
        EXPECT_EQ(file.readAll(), QByteArray("two words\nx\n"));
    }
}

TEST(ShellOpener, TheDesktopOpenerRefusesWhatWindowsWouldRefuse)
{
    QTemporaryDir dir;
    orv::DesktopShellOpener opener;
    EXPECT_FALSE(opener.open({QStringLiteral("print"), QStringLiteral(PROBE), QString()}));
    EXPECT_FALSE(opener.open({QStringLiteral("open"), dir.filePath(QStringLiteral("missing.pdf")), QString()}));
}
