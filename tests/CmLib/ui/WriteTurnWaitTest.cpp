#include "CmLib/ui/common/WriteTurnWaitIndicator.h"
#include "CmLib/ui/controls/CmStatusBar.h"
#include "CmLib/ui/forms/ClsHintForm.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "tests/CmLib/ui/WidgetTest.h"
#include "tests/support/OtherProgramsTurn.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestDatabase.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

// A window whose write waits for the turn another program holds on the embedded database
// shows why (the wait cursor, and a line in its status bar) and keeps painting while it
// waits; once the write is done all is as it was.
TEST(WriteTurnWait, AWindowThatWaitsForItsTurnShowsWhyAndKeepsPainting)
{
    if (!orv::test::serverHost().isEmpty())
        GTEST_SKIP() << "a server's database takes no turn";
    const orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file(folder);
    const auto database = file.connect();
    orv::test::execute(*database, {QStringLiteral("create table T (ID integer)")});
    std::unique_ptr<TClsHintForm> window(TClsForm::Create<TClsHintForm>(nullptr));
    ASSERT_TRUE(orv::test::activate(window.get()));

    // A timer stands for the window's painting: it fires only while the thread handles events.
    int ticks = 0;
    bool waitCursor = false;
    QString line;
    QTimer painting;
    painting.setInterval(50);
    QObject::connect(&painting, &QTimer::timeout, [&] {
        ++ticks;
        waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        line = window->Info->StatusLine();
        if (ticks == 10)
            orv::test::saveScreenshot(window.get(), QStringLiteral("write-turn-wait"));
    });

    orv::IBTransaction transaction;
    transaction.setDefaultDatabase(database.get());
    transaction.startTransaction();
    orv::IBSQL insert;
    insert.setDatabase(database.get());
    insert.setTransaction(&transaction);
    insert.setSql(QStringLiteral("insert into T (ID) values (1)"));
    {
        orv::test::OtherProgramsTurn other(file.path(), 1500ms);
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        painting.start();
        insert.execQuery();   // waits for the other program's turn
        painting.stop();
    }
    transaction.commit();
    EXPECT_GE(ticks, 10) << "the window did not paint while it waited";
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(line, orv::ui::WriteTurnWaitIndicator::StatusLine());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->Info->StatusLine(), QString());
}
