/*
 * Runs the connection configuration as a program does at its start, against a connection.ini in a
 * temporary folder. The fixture points the program folder at that folder through an environment
 * variable, then start() registers the class, fetches the shared instance, names the file and
 * loads it. The accessors of the different levels hand out one object, so each test has to release
 * it before another file can be read from scratch. Saved files are compared byte by byte with
 * stored samples.
 */
#include "CmLib/core/framework/IOrvConfigItem.h"
#include "CmLib/core/framework/IOrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/OrvConfigAPI.h"
#include "CmLib/core/framework/OrvConfigAPISingleton.h"
#include "CmLib/core/framework/OrvConfigBasesSingleton.h"
#include "CmLib/core/framework/OrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/OrvConfigProtocoloVodaSingleton.h"
#include "CmLib/core/framework/OrvSystem.h"
#include "CmLib/core/framework/OrvTraceLevel.h"
#include "tests/CmLib/core/framework/ExceptionMessage.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives a visible marker, so a comparison does not mistake it for
    // an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QByteArray expectedFile(const char *name)
{
    // The macro must expand to a string literal, because it is joined with the slash at compile
    // time.
    return readFile(QStringLiteral(ORV_FRAMEWORK_TEST_DATA "/") + QLatin1StringView(name));
}

// The program's start: register the class, name the file, load it.
class ConnectionIniTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable must be set before start(), since the configuration takes its folder from
        // it. The release keeps an instance of an earlier test from being handed out again.
        qputenv(TOrvSystem::ProgramDirVariable, dir.path().toLocal8Bit());
        TOrvConfigSingleton::Release();
    }

    void TearDown() override
    {
        // This runs while the temporary folder still exists, as the fixture's members are
        // destroyed only after TearDown.
        TOrvConfigSingleton::Release();
        qunsetenv(TOrvSystem::ProgramDirVariable);
    }

    std::shared_ptr<IOrvConfigProtocoloVoda> start()
    {
        TOrvConfigProtocoloVodaSingleton::SetConfigClass<TOrvConfigProtocoloVoda>();
        auto config = TOrvConfigProtocoloVodaSingleton::GetConfigProtocoloVoda();
        // With automatic saving off, releasing the instance leaves the file alone, and only an
        // explicit Save() writes.
        config->SetAutoSave(false);
        // The name has to be known before LoadConfig(), which reads the file it stands for.
        TOrvConfigSingleton::GetConfigHelper()->SetConfigName("connection.ini");
        TOrvConfigSingleton::LoadConfig();
        return config;
    }

    void writeIni(const QByteArray &bytes)
    {
        QFile file(iniPath());
        // A failed ASSERT leaves only this helper. The test goes on, though it is marked as
        // failed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString iniPath() const { return dir.filePath("connection.ini"); }

    // GoogleTest makes a new fixture object for each test, so each one begins with an empty
    // folder.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ConnectionIniTest, AccessorFailsUntilTheClassIsRegisteredThenSharesOneInstance)
{
    EXPECT_EQ(messageOf([] { TOrvConfigSingleton::GetConfig(); }), "OrvConfig Class is undefined");

    auto config = start();
    EXPECT_EQ(config->GetName(), "TOrvConfigProtocoloVoda");
    // The cast brings both sides to the same interface type, as one object can have a different
    // address for each of its bases.
    EXPECT_EQ(TOrvConfigSingleton::GetConfig().get(), static_cast<IOrvConfig *>(config.get()));
    EXPECT_EQ(TOrvConfigBasesSingleton::GetConfigBases().get(), static_cast<IOrvConfigBases *>(config.get()));
    EXPECT_EQ(TOrvConfigAPISingleton::GetConfigAPI().get(), static_cast<IOrvConfigAPI *>(config.get()));
    EXPECT_EQ(config->GetFileName(), iniPath());
}

TEST_F(ConnectionIniTest, AnAccessorOfALevelTheClassLacksFails)
{
    // This class offers the API level but not the bases level, so the second accessor raises
    // instead of returning null.
    TOrvConfigSingleton::SetConfigClass<TOrvConfigAPI>();
    EXPECT_NE(TOrvConfigAPISingleton::GetConfigAPI(), nullptr);
    EXPECT_EQ(messageOf([] { TOrvConfigBasesSingleton::GetConfigBases(); }), "Interface not supported");
}

TEST_F(ConnectionIniTest, WithoutAFileEveryKeyHasItsDefault)
{
    auto config = start();
    EXPECT_FALSE(QFile::exists(iniPath())); // loading writes nothing
    EXPECT_EQ(config->GetTraceKeepDays()->GetValue(), 10);
    EXPECT_EQ(config->GetTraceFileLevel()->GetValue(), 3);
    EXPECT_FALSE(config->GetDisableThemeManager()->GetValue());
    // The local database file in the program folder, served by the lock folder's server.
    EXPECT_EQ(config->GetDatabaseName()->GetValue(), dir.filePath("orv.gdb"));
    EXPECT_EQ(config->GetMsgKeepAlive()->GetValue(), 0);
    EXPECT_EQ(config->GetAutoLoginUser()->GetValue(), "");
    EXPECT_EQ(config->GetCastrelPath()->GetValue(), "");
}

TEST_F(ConnectionIniTest, FirstSaveWritesTheSevenKeysInOrder)
{
    auto config = start();
    config->GetDatabaseName()->SetValue("servidor:/dados/orv.gdb"); // the name connected with
    config->Save();
    EXPECT_EQ(readFile(iniPath()), expectedFile("connection-first-save.ini"));
}

TEST_F(ConnectionIniTest, AFileWithOnlyTheDatabaseGainsTheMissingKeys)
{
    writeIni("[CONNECTION]\r\nDATABASENAME=servidor:/dados/orv.gdb\r\n");
    auto config = start();
    EXPECT_EQ(config->GetDatabaseName()->GetValue(), "servidor:/dados/orv.gdb");
    config->Save();
    EXPECT_EQ(readFile(iniPath()), expectedFile("connection-completed.ini"));
}

TEST_F(ConnectionIniTest, TheAdministratorIsReadWhenSetAndNeverWritten)
{
    auto config = start();
    EXPECT_EQ(config->GetAdminUser()->GetValue(), "SYSDBA");
    EXPECT_EQ(config->GetAdminPassword()->GetValue(), "tulipwind");

    // Without the release start() would get the existing instance back. The old object lives on
    // until config is assigned.
    TOrvConfigSingleton::Release();
    writeIni("[CONNECTION]\r\nADMIN_USER=CRIADOR\r\nADMIN_PASSWORD=s3nha\r\n");
    config = start();
    EXPECT_EQ(config->GetAdminUser()->GetValue(), "CRIADOR");
    EXPECT_EQ(config->GetAdminPassword()->GetValue(), "s3nha");
    config->GetAdminPassword()->SetValue("outra");
    config->Save();
    const QByteArray saved = readFile(iniPath());
    // The new password stays in memory: the line in the file keeps the value it was loaded with.
    EXPECT_TRUE(saved.contains("ADMIN_PASSWORD=s3nha\r\n")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("outra"));
}

TEST_F(ConnectionIniTest, ThemeManagerKeyReadsOnlyNumbers)
{
    struct Case { const char *value; bool disabled; };
    // "True" is not a number, so it counts as the default, false, just like an empty value.
    const Case cases[] = {{"1", true}, {"0", false}, {"True", false}, {"", false}};
    for (const Case &c : cases) {
        TOrvConfigSingleton::Release();
        writeIni(QByteArray("[ORVAPI]\r\nDISABLE_THEME_MANAGER=") + c.value + "\r\n");
        EXPECT_EQ(start()->GetDisableThemeManager()->GetValue(), c.disabled) << c.value;
    }
}

TEST(TraceLevels, EachLevelHasItsLinePrefix)
{
    // TRACE_FILE_LEVEL counts on this scale; the prefixes are those of the family's trace files.
    const std::pair<int, const char *> levels[] = {
        {0, "NONE"}, {1, "**ERROR**:"}, {2, "WARNING..:"}, {3, "MESSAGE..:"},
        {4, "DEBUG....:"}, {5, "TRACE....:"}, {6, "DEV......:"}, {-1, ""}, {7, ""},
    };
    for (const auto &[level, prefix] : levels)
        EXPECT_EQ(orv::traceLinePrefix(level), QString::fromLatin1(prefix)) << level;
    EXPECT_EQ(orv::traceLinePrefix(int(orv::TraceLevel::Message)), QStringLiteral("MESSAGE..:"));
}
