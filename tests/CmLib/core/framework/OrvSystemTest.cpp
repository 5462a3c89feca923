/*
 * Checks the TOrvSystem object that the singleton hands out, along with the file-name helpers. The
 * system tests fetch the object through GetSystem and compare what it says about the running
 * program, its folder and the machine with what Qt reports or the test has set up. The folder
 * tests share one process-wide environment variable, so they clear it around their checks.
 */
#include "CmLib/core/framework/OrvFileNames.h"
#include "CmLib/core/framework/OrvSystem.h"
#include "CmLib/core/framework/OrvSystemSingleton.h"
#include "CmLib/core/framework/OrvWinVersion.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>


TEST(OrvSystem, SingletonAnswersOneTOrvSystem)
{
    auto system = TOrvSystemSingleton::GetSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(TOrvSystemSingleton::GetSystem(), system);
    EXPECT_EQ(system->GetName(), "TOrvSystem");
    EXPECT_EQ(system->GetOwner(), nullptr);
}

TEST(OrvSystem, ProgramAndModuleAreThisTestProgram)
{
    auto system = TOrvSystemSingleton::GetSystem();
    EXPECT_EQ(system->GetExeFileName(), "test_cmcore");
    EXPECT_EQ(system->GetExeName(), "test_cmcore");
    // The framework is linked into the program, so the module is the program itself.
    EXPECT_EQ(system->GetModuleFileName(), "test_cmcore");
    EXPECT_EQ(system->GetModuleName(), "test_cmcore");

    // A value inherited from the shell would replace the real folder, and the executable check
    // below would then look in the wrong place.
    qunsetenv(TOrvSystem::ProgramDirVariable);
    const QString folder = system->GetExeFolder();
    EXPECT_TRUE(folder.startsWith(u'/'));
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(folder + system->GetExeFileName()).isExecutable()) << folder.toStdString();
    EXPECT_EQ(system->GetModuleFolder(), folder);
}

TEST(OrvSystem, ProgramFolderCanBePointedElsewhere)
{
    QTemporaryDir dir;
    // A relative path goes in and an absolute one is expected back, so the check also covers
    // resolving against the current directory.
    const QString relative = QDir::current().relativeFilePath(dir.path());
    qputenv(TOrvSystem::ProgramDirVariable, relative.toLocal8Bit());
    auto system = TOrvSystemSingleton::GetSystem();
    EXPECT_EQ(system->GetExeFolder(), dir.path() + u'/');
    EXPECT_EQ(system->GetExeFileName(), "test_cmcore"); // the name stays the program's
    qunsetenv(TOrvSystem::ProgramDirVariable);
    // The real folder returns as soon as the variable is gone, so the override is not remembered
    // between calls.
    EXPECT_NE(system->GetExeFolder(), dir.path() + u'/');
}

TEST(OrvSystem, VersionRecordCarriesTheVersionText)
{
    auto system = TOrvSystemSingleton::GetSystem();
    TOrvWinVersion version;
    // Preset to another value, so that wvUnknown afterwards proves the call wrote the field.
    version.Kind = wvWin10;
    system->GetWindowsVersion(version);
    EXPECT_EQ(version.Kind, wvUnknown);
    EXPECT_GT(version.Major, 0u);
    EXPECT_EQ(version.Text, system->GetWindowsVersionText());
    EXPECT_FALSE(version.Text.isEmpty());
    EXPECT_FALSE(system->IsDebuggerPresent());
    EXPECT_EQ(system->IsDebugging(), system->IsDebuggerPresent());
}

TEST(OrvFileNames, NameWithoutExtensionAndTrailingDelimiter)
{
    struct Case { const char *path; const char *name; };
    const Case cases[] = {
        {"/opt/apps/Zaza", "Zaza"},
        {"/opt/apps/connection.ini", "connection"},
        {"/opt/apps/backup.tar.gz", "backup.tar"}, // only the last extension goes
        {"/opt/app.d/Zaza", "Zaza"},               // a dot in a folder is no extension
        {"Zaza.exe", "Zaza"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OrvExtractFileNameNoExt(c.path), c.name) << c.path;

    EXPECT_EQ(OrvIncludeTrailingDelimiter("/opt/apps"), "/opt/apps/");
    EXPECT_EQ(OrvIncludeTrailingDelimiter("/opt/apps/"), "/opt/apps/");
    // Characters that Windows forbids in file names are accepted here.
    EXPECT_TRUE(OrvIsValidFileName("qualquer:*nome?"));
}
