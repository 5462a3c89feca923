// While a program waits for the database server to start it shows so: the hourglass, and a
// line on the splash window or, once the splash is gone, a window of its own; both go when
// the wait is over.
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/StartupWindowSteps.h"
#include "CmLib/ui/edits/CmLabel.h"
#include "CmLib/ui/menu/ClsSplash.h"
#include "CmLib/ui/menu/ServerStartNotice.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QProcess>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

using orv::ui::ServerStartNotice;

Qt::CursorShape overriddenShape()
{
    const QCursor *cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// The top-level labels shown with the notice's text.
QList<QLabel *> noticeWindows()
{
    QList<QLabel *> found;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *label = qobject_cast<QLabel *>(window); label && label->isVisible() && label->text() == ServerStartNotice::text())
            found << label;
    return found;
}

} // namespace

TEST(ServerStartNotice, AStartIsShownOnTheSplashOrInAWindowUntilItIsOver)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    OrvShowSplash<TClsSplash>(OrvSplashForm);
    auto *splash = qobject_cast<TClsSplash *>(OrvSplashForm);
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->lblStatus->isVisible());
    ServerStartNotice::tell(true);
    EXPECT_EQ(overriddenShape(), Qt::WaitCursor);
    EXPECT_TRUE(splash->lblStatus->isVisible());
    EXPECT_EQ(splash->lblStatus->Caption(), QStringLiteral("Iniciando o servidor do banco de dados..."));
    EXPECT_TRUE(noticeWindows().isEmpty());
    ServerStartNotice::tell(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(splash->lblStatus->isVisible());
    OrvCloseSplash(OrvSplashForm);

    ServerStartNotice::tell(true);
    EXPECT_EQ(overriddenShape(), Qt::WaitCursor);
    EXPECT_EQ(noticeWindows().size(), 1);
    ServerStartNotice::tell(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(noticeWindows().isEmpty());
}

// A program that opens a second database from an event that comes while the notice of the
// server's start shows (the notice runs the event loop to draw itself) opens both: the wait
// for the start holds nothing the second attachment needs.
TEST(ServerStartNotice, AnAttachmentWhileTheStartIsShownOpensToo)
{
    orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase first{folder, QStringLiteral("primeiro.fdb")};
    const orv::test::TestDatabase second{folder, QStringLiteral("segundo.fdb")};
    // A lock folder of its own: no server runs there, the first attachment starts one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), folder.filePath(QStringLiteral("locks")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(NOTICE_AND_OPEN), {first.path(), second.path()});
    const bool ended = program.waitForFinished(90000);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the program that opens a database while the start is shown did not end within 90 s";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput().trimmed().toStdString(), "abertos");
}
