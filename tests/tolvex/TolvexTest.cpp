// Tolvex run as a process over a table of command lines, against the stand-in Install Aide.

#include "platform/zaza-desktop/common/DesktopState.h"
#include "platform/zaza-desktop/common/FaultInjection.h"
#include "tests/platform/zaza-desktop/ZazaSandbox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

using orv::test::ZazaSandbox;
using orv::zaza::DesktopState;

namespace {

// The tests keep their own copy of the tool's texts, so a changed word in the tool shows up here
// as a failure.
const QString kBanner = QStringLiteral("Tolvex for Windows NT/2000/XP v1.0\n");

// The tool holds this text as separate lines and adds a newline to each; here it is one string,
// the last newline included.
const QString kUsage = QStringLiteral(
    "This program allows installation of Zaza OS files through command-line.\n"
    "You can install files to one specific user or to all users.\n"
    "\n"
    "Usage:\n"
    "  Tolvex Filename Username [/AllUsers] [/InstallToCard] [/Quiet]\n"
    "\n"
    "Examples:\n"
    "  Tolvex MyApp.prc /AllUsers\n"
    "  Tolvex MyData.pdb Carlos\n"
    "  Tolvex MyApp.prc \"Ana Lima\"\n"
    "  Tolvex MyApp.prc \"Ana Lima\" /Quiet\n"
    "  Tolvex MyData.pdb \"Rui Costa\" /InstallToCard\n"
    "  Tolvex MyData.pdb \"Rui Costa\" /InstallToCard /Quiet\n"
    "\n"
    "Extras:\n"
    "  Tolvex /ShowUsers\n"
    "  Shows all HotSync users stored on the computer.\n");

// Each test gets a fixture of its own with two users and one file to install, so what one test
// queues is not there for the next.
class TolvexRun : public testing::Test
{
protected:
    void SetUp() override
    {
        sandbox.addUser(QStringLiteral("Carlos"));
        sandbox.addUser(QStringLiteral("Ana Lima"));
        // The tests that pass a bare app.prc rely on the tool taking it from its current folder,
        // which they expect to be the sandbox's work folder.
        QFile app(sandbox.work() + QStringLiteral("/app.prc"));
        ASSERT_TRUE(app.open(QIODevice::WriteOnly));
        app.write("prc");
    }
    orv::test::ProgramRun tolvex(const QStringList &args) { return sandbox.run(QStringLiteral("Tolvex"), args); }
    // Looks for app.prc in the user's install folder. sub carries its own trailing slash: "Card0/"
    // for Carlos gives Carlos/Install/Card0/app.prc under the sandbox's home.
    bool queued(const QString &user, const QString &sub = {}) const
    {
        return QFile::exists(sandbox.home() + u'/' + user + QStringLiteral("/Install/") + sub + QStringLiteral("app.prc"));
    }

    ZazaSandbox sandbox;
};

} // namespace

TEST_F(TolvexRun, CommandLinesAndExitCodes)
{
    // The banner ends its own line, so the extra newline leaves an empty line before the usage.
    const QString usage = kBanner + u'\n' + kUsage;
    const QString path = sandbox.work() + QStringLiteral("/app.prc");
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
    };
    // The rows share one sandbox and depend on their order. The first install of app.prc for
    // Carlos succeeds, and the same command right after it gets -512 because the file is already
    // queued. The card row then succeeds again, as the card has a folder of its own.
    const Case cases[] = {
        {{}, 1, usage},
        {{"/Quiet"}, 1, usage},
        {{"app.prc", "Carlos", "/Bogus"}, 1, usage + QStringLiteral("\nInvalid parameter [/Bogus].\n")},
        {{"app.prc", "Carlos", "/Quiet", "/Bogus"}, 1, usage + QStringLiteral("\nInvalid parameter [/Bogus].\n")},
        {{"app.prc", "Carlos", "/Quiet", "/AllUsers", "/InstallToCard"}, 1, usage},   // five arguments
        {{"app.prc", "Rui"}, 1, kBanner + QStringLiteral("\n\nInstaling app.prc to Rui....Error [-505].\nUser \"Rui\" does not exist on this computer.\n")},
        {{"app.prc", "Carlos"}, 0, kBanner + QStringLiteral("\n\nInstaling app.prc to Carlos....OK!\n")},
        {{"app.prc", "Carlos"}, 1, kBanner + QStringLiteral("\n\nInstaling app.prc to Carlos....Error [-512].\nThis file is already scheduled to be installed on next HotSync.\n")},
        {{"missing.prc", "Carlos", "-quiet"}, 1, QString()},
        {{"notes.txt", "Carlos"}, 1, kBanner + QStringLiteral("\n\nInstaling notes.txt to Carlos....Error [-515].\nInvalid file \"%1/notes.txt\".\n").arg(sandbox.work())},
        {{"app.prc", "Carlos", "/InstallToCard"}, 0, kBanner + QStringLiteral("\n\nInstaling app.prc to Carlos (Expansion Card)....OK!\n")},
        {{path, "Ana Lima", "/quiet"}, 0, QString()},
    };
    // The file exists, though empty, so the -515 expected for it does not come from a missing
    // file.
    QFile notes(sandbox.work() + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    for (const Case &c : cases) {
        // Names the command line in a failure's message, since all rows fail at the same two
        // checks.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const auto run = tolvex(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out.toStdString(), c.out.toStdString());
    }
    // Exit code and text alone do not prove that a file was queued, so the three successful rows
    // are checked on disk: Carlos's own folder, his card folder and Ana Lima's folder.
    EXPECT_TRUE(queued(QStringLiteral("Carlos")));
    EXPECT_TRUE(queued(QStringLiteral("Carlos"), QStringLiteral("Card0/")));
    EXPECT_TRUE(queued(QStringLiteral("Ana Lima")));
}

TEST_F(TolvexRun, AllUsersQuietAsTheDesktopProgramRunsIt)
{
    const QString path = sandbox.work() + QStringLiteral("/app.prc");
    const auto run = tolvex({path, "/AllUsers", "/Quiet"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QString());
    EXPECT_TRUE(queued(QStringLiteral("Carlos")));
    EXPECT_TRUE(queued(QStringLiteral("Ana Lima")));

    // Queued already for both: every user fails, and the lines say why.
    const auto again = tolvex({path, "/AllUsers"});
    // Each of the two users gets a line of their own with the error, hence the count of 2.
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.out.count(QStringLiteral("Error [-512]")), 2);

    // One user failing is enough for exit code 1.
    QFile::remove(sandbox.home() + QStringLiteral("/Carlos/Install/app.prc"));
    orv::zaza::FaultInjection::failOnce(QStringLiteral("PltInstallFile"), -504);
    const auto partly = tolvex({path, "/AllUsers"});
    EXPECT_EQ(partly.exitCode, 1);
    // The path given has a folder in it, so the tool repeats it unchanged in the message.
    EXPECT_TRUE(partly.out.contains(QStringLiteral("Error [-504].\nUnable to install the file \"%1\".\n").arg(path)));
}

TEST_F(TolvexRun, NoUsers)
{
    // Without the users file the tool is expected to find no users. That is an answer and not an
    // error, so both commands return 0.
    QFile::remove(DesktopState::usersFile());
    const auto all = tolvex({"app.prc", "/AllUsers"});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.out, kBanner + QStringLiteral("\n\nNo HotSync users found on this computer.\n"));
    // The upper case spelling also checks that switches are matched without regard to case.
    const auto list = tolvex({"/SHOWUSERS"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.out, kBanner + QStringLiteral("\n\nHotSync users on this computer:\n-------------------------------\nNo HotSync users found on this computer.\n"));
}

TEST_F(TolvexRun, ShowUsersListsEveryUser)
{
    const auto run = tolvex({"/showusers"});
    EXPECT_EQ(run.exitCode, 0);
    // The users are expected in the order in which SetUp added them.
    EXPECT_EQ(run.out, kBanner + QStringLiteral("\n\nHotSync users on this computer:\n-------------------------------\n> Carlos\n> Ana Lima\n"));
}

TEST_F(TolvexRun, CountFailureIsReported)
{
    // A count of -1 prints the same line as a count of 0, so only the exit code tells the two
    // apart: 1 here, 0 in NoUsers.
    orv::zaza::FaultInjection::failOnce(QStringLiteral("PltGetUserCount"), -1);
    const auto run = tolvex({"app.prc", "/AllUsers"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("No HotSync users found on this computer.\n")));
}
