// "Módulos": the sibling programs present beside the program, and the switch to one of them
// (started with the encoded user name, or a running copy brought forward through its socket).
#include "CmLib/core/framework/OrvUserParam.h"
#include "CmLib/ui/controls/CmMenu.h"
#include "CmLib/ui/menu/ClsMenuForm.h"
#include "CmLib/ui/menu/ModuleChannel.h"
#include "tests/CmLib/ui/menu/MenuFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtWidgets/QMenu>

#include <csignal>

namespace {

// Adds to the menu fixture a record file through which separate sibling programs report back. Its
// path travels in the environment, which the programs started from here inherit.
class ModulesMenuTest : public orv::test::MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(m_records.isValid());
        qputenv("MENU_SIBLING_RECORD", QFile::encodeName(recordFile()));
    }
    void TearDown() override
    {
        qunsetenv("MENU_SIBLING_RECORD");
        MenuFixture::TearDown();
    }

    QString recordFile() const { return m_records.filePath(QStringLiteral("record.txt")); }

    // The lines the sibling programs wrote, waiting up to 10 s for the given count.
    QStringList records(int atLeast = 0) const
    {
        // Reads the whole file afresh in each round. The body runs at least once, so records()
        // with no count gives what is there now without waiting, and a file not yet written gives
        // an empty list. After 10 s the lines found so far are returned, so callers check the
        // count themselves.
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        do {
            QFile file(recordFile());
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
            if (lines.size() >= atLeast)
                break;
            // qWait() keeps the event loop running, so this program's own windows go on working
            // while it waits.
            QTest::qWait(20);
        } while (clock.elapsed() < 10000);
        return lines;
    }

    // Gives each item as "<module id> <text>", such as "9 Orv Dudevovod Ezad", so one comparison
    // covers ids, texts and order.
    static QStringList itemsOf(const QMenu *menu)
    {
        QStringList items;
        for (const QAction *action : menu->actions())
            items << QStringLiteral("%1 %2").arg(action->data().toInt()).arg(action->text());
        return items;
    }

    // Null when the menu has no item for the module.
    static QAction *itemOf(const QMenu *menu, int moduleId)
    {
        for (QAction *action : menu->actions())
            if (action->data().toInt() == moduleId)
                return action;
        return nullptr;
    }

private:
    QTemporaryDir m_records;
};

} // namespace

TEST_F(ModulesMenuTest, ListsTheUsersModulesWhoseProgramsLieBesideThisOne)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    placeFile(QStringLiteral("Kovaro"));
    placeFile(QStringLiteral("Merindo"));
    placeFile(QStringLiteral("Zaza.exe"));   // the Windows name is not the program here
    placeFile(self);
    // File names differ by case here, so this is another program than the running one: module 13
    // must be listed while 12 is left out.
    placeFile(self.toUpper());
    OrvModules[12] = {QStringLiteral("Este programa"), self + QStringLiteral(".exe")};
    OrvModules[13] = {QStringLiteral("Outro caso"), self.toUpper() + QStringLiteral(".exe")};
    // 3 and 10 have no program here, 0 and 25 no row, 7 an empty row; 12 is this program.
    module->CmSQLGlobals->UserModules = {QStringLiteral("9"),  QStringLiteral("3"),  QStringLiteral("abc"),
                                         QStringLiteral("10"), QStringLiteral("25"), QStringLiteral("7"),
                                         QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("1")};
    const auto menu = showMenu();
    EXPECT_TRUE(menu->menuModules->menuAction()->isVisible());
    // The order is that of UserModules, not of the ids or the product table: 9, 13, 1.
    EXPECT_EQ(itemsOf(menu->menuModules), (QStringList{QStringLiteral("9 Orv Dudevovod Ezad"),
                                                       QStringLiteral("13 Outro caso"),
                                                       QStringLiteral("1 Orv Financeiro")}));
    // Index 1 puts the menu between "Cadastros" and "Ajuda".
    EXPECT_EQ(menu->mnuMain->actions().indexOf(menu->menuModules->menuAction()), 1);

    // Shown again: the same list, once.
    menu->hide();
    // Showing the window must not add the items a second time.
    menu->show();
    EXPECT_EQ(menu->menuModules->actions().size(), 3);
}

TEST_F(ModulesMenuTest, ModulesWithoutTheirProgramsLeaveTheMenuHidden)
{
    // Both modules have rows in the product table, but nothing was placed in the program folder.
    module->CmSQLGlobals->UserModules = {QStringLiteral("1"), QStringLiteral("9")};
    const auto menu = showMenu();
    EXPECT_FALSE(menu->menuModules->menuAction()->isVisible());
    EXPECT_TRUE(menu->menuModules->actions().isEmpty());
}

TEST_F(ModulesMenuTest, ASiblingStartsWithTheEncodedUserNameAndThisProgramCloses)
{
    // A real program this time: the helper is copied under the sibling's name and later records
    // that name and its arguments.
    placeFile(QStringLiteral("Merindo"), QStringLiteral(MENU_SIBLING));
    // A letter outside ASCII has to survive the encoding and the way through the command line.
    module->CmSQLGlobals->Usuario = QStringLiteral("JOÃO");
    module->CmSQLGlobals->UserModules = {QStringLiteral("9")};
    const auto menu = showMenu();
    itemOf(menu->menuModules, 9)->trigger();

    // The sibling is a separate process, so its line arrives some time after the click.
    const QStringList lines = records(1);
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines[0].split(u'\t');
    // The line holds "started", the program name and then each argument between tabs. A user
    // parameter split at its blanks would give more than 3 fields.
    ASSERT_EQ(fields.size(), 3) << lines[0].toStdString();   // one argument, blanks and all
    EXPECT_EQ(fields[0], QStringLiteral("started"));
    EXPECT_EQ(fields[1], QStringLiteral("Merindo"));
    EXPECT_EQ(fields[2], OrvEncodeUserParam(QStringLiteral("JOÃO")));
    EXPECT_EQ(OrvDecodeUserParam(fields[2]), QStringLiteral("JOÃO"));
    // The window closes once the sibling was started; no message may appear on the way.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(messages->requests().isEmpty());
}

TEST_F(ModulesMenuTest, ARunningSiblingIsBroughtForwardInsteadOfStartedAgain)
{
    placeFile(QStringLiteral("Merindo"), QStringLiteral(MENU_SIBLING));
    module->CmSQLGlobals->UserModules = {QStringLiteral("9")};
    QProcess running;
    // The copy inherits the private XDG_RUNTIME_DIR set by the fixture, so it and the menu window
    // here meet at the same socket for module 9.
    running.start(programFile(QStringLiteral("Merindo")), {QStringLiteral("--running"), QStringLiteral("9")});
    ASSERT_TRUE(running.waitForStarted());
    // The copy writes "ready" after its window is made. A click before that could find no listener
    // and start a second program.
    ASSERT_EQ(records(1), QStringList{QStringLiteral("ready")});

    const auto menu = showMenu();
    itemOf(menu->menuModules, 9)->trigger();
    EXPECT_FALSE(menu->isVisible());
    // The copy ends with 0 only when its window is restored; left alone it would give up after 30
    // s with 1. The wait of 10 s is shorter than that.
    ASSERT_TRUE(running.waitForFinished(10000));
    EXPECT_EQ(running.exitCode(), 0);
    // No "started" line: the program was not launched a second time.
    EXPECT_EQ(records(2), (QStringList{QStringLiteral("ready"), QStringLiteral("brought forward")}));
}

TEST_F(ModulesMenuTest, TheSocketOfASiblingThatCrashedNeitherStopsTheStartNorTheNextListener)
{
    placeFile(QStringLiteral("Merindo"), QStringLiteral(MENU_SIBLING));
    module->CmSQLGlobals->UserModules = {QStringLiteral("9")};
    QProcess crashed;
    crashed.start(programFile(QStringLiteral("Merindo")), {QStringLiteral("--running"), QStringLiteral("9")});
    ASSERT_TRUE(crashed.waitForStarted());
    ASSERT_EQ(records(1).size(), 1);
    ::kill(pid_t(crashed.processId()), SIGKILL);
    ASSERT_TRUE(crashed.waitForFinished(10000));
    // SIGKILL leaves a process no chance to tidy up, so its socket file stays behind. The rest of
    // the test depends on that leftover, hence the check.
    ASSERT_TRUE(QFileInfo::exists(orv::ui::ModuleChannel::SocketPath(9)));

    const auto menu = showMenu();
    itemOf(menu->menuModules, 9)->trigger();
    // One line is the "ready" of the killed copy, the other comes from the program started in its
    // place.
    ASSERT_EQ(records(2).size(), 2);
    EXPECT_TRUE(records(2)[1].startsWith(QStringLiteral("started\tMerindo\t")));
    EXPECT_FALSE(menu->isVisible());

    // A program of module 9 that starts now listens on the old socket's name.
    QWidget window;
    // The program just started recorded its line and ended without making a menu window, so only
    // the killed copy's file is in the way. Listening has to succeed in spite of it.
    const orv::ui::ModuleChannel channel(9, &window);
    EXPECT_TRUE(channel.IsListening());
}

TEST_F(ModulesMenuTest, AProgramThatCannotStartIsReportedAndThisProgramStays)
{
    // The new file has no execute permission, so it is found and listed, but starting it fails.
    placeFile(QStringLiteral("Merindo"));   // not executable
    module->CmSQLGlobals->UserModules = {QStringLiteral("9")};
    const auto menu = showMenu();
    itemOf(menu->menuModules, 9)->trigger();
    // With no sibling to take over, this window must stay open, and the message names the module
    // by its text in the product table.
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(messages->requests().size(), 1);
    EXPECT_EQ(messages->requests()[0].text, QStringLiteral("Não foi possível iniciar o módulo Orv Dudevovod Ezad."));
}

TEST_F(ModulesMenuTest, AProgramGoneSinceTheMenuWasBuiltDoesNothing)
{
    placeFile(QStringLiteral("Merindo"), QStringLiteral(MENU_SIBLING));
    module->CmSQLGlobals->UserModules = {QStringLiteral("9")};
    const auto menu = showMenu();
    // Removed only after the menu was built, so the item is still there to click while its program
    // is not.
    ASSERT_TRUE(QFile::remove(programFile(QStringLiteral("Merindo"))));
    itemOf(menu->menuModules, 9)->trigger();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(messages->requests().isEmpty());
    // Nothing can be waited for when nothing should happen, so a program started by mistake gets
    // 200 ms to write its line.
    QTest::qWait(200);
    EXPECT_TRUE(records().isEmpty());
}

TEST_F(ModulesMenuTest, TheRunningProgramListensForItsModuleOnly)
{
    // Set before the window is made, as the window listens for the module that is current then.
    // The fixture's TearDown puts it back to 0.
    OrvModuleID = 10;
    const auto menu = showMenu();
    QWidget other;
    // The menu window holds the socket of module 10, so a second channel for it cannot listen,
    // while the one for module 9 is free.
    EXPECT_FALSE(orv::ui::ModuleChannel(10, &other).IsListening());   // this program listens
    EXPECT_TRUE(orv::ui::ModuleChannel(9, &other).IsListening());
}
