#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/core/framework/OrvVars.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <optional>
#include <stdexcept>

// Every change of the environment in this program is counted: Qt's qputenv and qunsetenv end
// in these, which stand before the C library's.
namespace {
std::atomic<int> environmentWrites {0};

template <class F>
F cLibrary(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" int setenv(const char *name, const char *value, int overwrite) noexcept
{
    ++environmentWrites;
    static const auto next = cLibrary<int (*)(const char *, const char *, int)>("setenv");
    return next(name, value, overwrite);
}

extern "C" int unsetenv(const char *name) noexcept
{
    ++environmentWrites;
    static const auto next = cLibrary<int (*)(const char *)>("unsetenv");
    return next(name);
}

namespace {

class OrvStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The start-up writes the browser emulation into the user's registry: keep it here.
        qputenv("ORV_REGISTRY_FILE", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        OrvSetStartupWindowSteps([this] { ++windowStepsRun; });
        OrvStartup();
    }
    void TearDown() override
    {
        OrvSetStartupWindowSteps(nullptr);
        qunsetenv("ORV_REGISTRY_FILE");
    }

    QTemporaryDir dir;
    int windowStepsRun = 0;
};

} // namespace

TEST_F(OrvStartupTest, DatesAndNumbersAreBrazilian)
{
    const double march5 = orv::encodeDate(2024, 3, 5);
    EXPECT_EQ(orv::formatDateTime(u"ddddd", march5), QStringLiteral("05/03/2024"));
    EXPECT_EQ(orv::formatDateTime(u"mmmm", march5), QStringLiteral("Março"));
    EXPECT_EQ(orv::formatDateTime(u"mmm", march5), QStringLiteral("Mar"));
    EXPECT_EQ(orv::formatDateTime(u"dddd ddd", orv::encodeDate(2024, 3, 9)), QStringLiteral("sábado sáb"));
    EXPECT_EQ(orv::formatFloat(u"#,##0.00", 1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(orv::strToFloat(u"1234,5"), 1234.5);
    EXPECT_EQ(windowStepsRun, 1);
}

// The start-up runs with the application object there, whose threads may read the environment
// at any moment: it writes none, whatever the machine's locale.
TEST_F(OrvStartupTest, TheEnvironmentIsLeftAlone)
{
    const std::optional<QByteArray> was =
        qEnvironmentVariableIsSet("LC_ALL") ? std::optional(qgetenv("LC_ALL")) : std::nullopt;
    for (const char *machine : {"C.UTF-8", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(machine ? machine : "LC_ALL not set");
        if (machine)
            qputenv("LC_ALL", machine);
        else
            qunsetenv("LC_ALL");
        const int before = environmentWrites;
        OrvStartup();
        EXPECT_EQ(environmentWrites - before, 0);
    }
    if (was)
        qputenv("LC_ALL", *was);
}

TEST_F(OrvStartupTest, TheProductTableHasItsRowsAndNoOthers)
{
    EXPECT_EQ(OrvModules[10].DisplayName, QStringLiteral("Orv Protocolo"));
    EXPECT_EQ(OrvModules[10].ExeName, QStringLiteral("Zaza.exe"));
    EXPECT_EQ(OrvModules[9].DisplayName, QStringLiteral("Orv Dudevovod Ezad"));
    EXPECT_EQ(OrvModules[9].ExeName, QStringLiteral("Merindo.exe"));
    for (int id : {1, 3, 8, 12, 13}) {
        EXPECT_FALSE(OrvModules[id].DisplayName.isEmpty()) << id;
        EXPECT_TRUE(OrvModules[id].ExeName.endsWith(u".exe")) << id;
    }
    for (int id : {2, 4, 5, 6, 7, 11, 14, 15, 16, 17, 18, 19, 20}) {
        EXPECT_TRUE(OrvModules[id].DisplayName.isEmpty()) << id;
        EXPECT_TRUE(OrvModules[id].ExeName.isEmpty()) << id;
    }
    EXPECT_FALSE(TOrvModuleTable::HasRow(0));
    EXPECT_FALSE(TOrvModuleTable::HasRow(21));
    // Reaching for a row that does not exist raises the system's exception.
    for (const int id : {0, 21, -1})
        EXPECT_THROW(OrvModules[id], EOrvException) << id;
}
