/*
 * Checks that a switch in connection.ini decides which Qt style the program uses and whether
 * windows count as themed. Each half writes a new ini file, loads it through the configuration
 * singletons, resets the theme singleton and creates a window. The reset is needed because the
 * choice is made once and then kept. With the switch at 1 the style is "windows" and no window is
 * counted; with 0 it is "fusion" and the one window is.
 */
#include "CmLib/core/framework/OrvConfigProtocoloVoda.h"
#include "CmLib/core/framework/OrvConfigProtocoloVodaSingleton.h"
#include "CmLib/core/framework/OrvSystem.h"
#include "CmLib/ui/forms/ClsForm.h"
#include "CmLib/ui/forms/OrvXPTheme.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace {

// connection.ini beside the program, read as the program's start reads it.
void loadConnectionIni(const QTemporaryDir &dir, const QByteArray &text)
{
    QFile file(dir.filePath(QStringLiteral("connection.ini")));
    // ASSERT_TRUE can be used here because the function returns void; it leaves this function, not
    // the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    qputenv(TOrvSystem::ProgramDirVariable, dir.path().toLocal8Bit());
    // The old configuration goes first, so the class set next is the one created and the file is
    // read afresh.
    TOrvConfigSingleton::Release();
    TOrvConfigProtocoloVodaSingleton::SetConfigClass<TOrvConfigProtocoloVoda>();
    TOrvConfigProtocoloVodaSingleton::GetConfigProtocoloVoda()->SetAutoSave(false);
    TOrvConfigSingleton::GetConfigHelper()->SetConfigName("connection.ini");
    TOrvConfigSingleton::LoadConfig();
}

} // namespace

TEST(OrvXPThemeTest, TheThemeSwitchOfConnectionIniChoosesTheStyleOnce)
{
    QTemporaryDir dir;
    loadConnectionIni(dir, "[ORVAPI]\r\nDISABLE_THEME_MANAGER=1\r\n");
    TOrvXPThemeSingleton::Reset();
    {
        std::unique_ptr<TClsForm> window(TClsForm::Create<TClsForm>(nullptr));
        EXPECT_FALSE(TOrvXPThemeSingleton::GetInstance()->Themed());
        EXPECT_EQ(TOrvXPThemeSingleton::GetInstance()->ThemedWindowCount(), 0);
        EXPECT_EQ(QApplication::style()->name(), QStringLiteral("windows"));
    }

    loadConnectionIni(dir, "[ORVAPI]\r\nDISABLE_THEME_MANAGER=0\r\n");
    TOrvXPThemeSingleton::Reset();
    std::unique_ptr<TClsForm> window(TClsForm::Create<TClsForm>(nullptr));
    EXPECT_TRUE(TOrvXPThemeSingleton::GetInstance()->Themed());
    EXPECT_EQ(TOrvXPThemeSingleton::GetInstance()->ThemedWindowCount(), 1);
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));

    // The program folder variable named the temporary folder, so it must not stay set for later
    // tests.
    TOrvConfigSingleton::Release();
    qunsetenv(TOrvSystem::ProgramDirVariable);
}
