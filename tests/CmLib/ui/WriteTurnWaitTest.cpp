#include "CmLib/ui/common/WriteTurnWaitIndicator.h"
#include "CmLib/core/framework/ScriptedMessagePresenter.h"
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
#include "tests/support/TurnWaitLook.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Counts the paintings of a widget.
class Paintings : public QObject
{
public:
    explicit Paintings(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

// An embedded database with a table, a transaction on it and an insert to run there.
class WriteTurnWait : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!orv::test::serverHost().isEmpty())
            GTEST_SKIP() << "a server's database takes no turn";
        database = file.connect();
        orv::test::execute(*database, {QStringLiteral("create table T (ID integer)")});
        transaction.setDefaultDatabase(database.get());
        insert.setDatabase(database.get());
        insert.setTransaction(&transaction);
        insert.setSql(QStringLiteral("insert into T (ID) values (1)"));
    }

    const orv::test::TemporaryFolder folder;
    const orv::test::TestDatabase file{folder};
    std::unique_ptr<orv::IBDatabase> database;
    orv::IBTransaction transaction;
    orv::IBSQL insert;
};

} // namespace

// A window whose write waits for the turn another program holds on the embedded database
// shows why (the wait cursor, and a line in its status bar, painted while it waits); nothing
// else of the program runs meanwhile (a timer fires after the wait); once the write is done
// all is as it was.
TEST_F(WriteTurnWait, AWindowThatWaitsForItsTurnShowsWhyAndRunsNothingElse)
{
    std::unique_ptr<TClsHintForm> window(TClsForm::Create<TClsHintForm>(nullptr));
    ASSERT_TRUE(orv::test::activate(window.get()));
    const Paintings bar(window->Info);

    int ticks = 0;
    QTimer program;
    program.setInterval(50);
    QObject::connect(&program, &QTimer::timeout, [&] { ++ticks; });
    // What the application's own waiter shows, looked at while it waits.
    bool waitCursor = false;
    QString line;
    const orv::test::TurnWaitLook look(10, [&] {
        waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        line = window->Info->StatusLine();
        orv::test::saveScreenshot(window.get(), QStringLiteral("write-turn-wait"));
    });

    transaction.startTransaction();
    int paintedBefore = 0;
    {
        orv::test::OtherProgramsTurn other(file.path(), 1500ms);
        ASSERT_TRUE(other.held()) << other.failure().toStdString();
        program.start();
        paintedBefore = bar.count;
        insert.execQuery();   // waits for the other program's turn
    }
    const int paintedDuring = bar.count - paintedBefore;
    EXPECT_EQ(ticks, 0) << "the program's timer ran while its write waited";
    transaction.commit();
    QTest::qWait(200);
    program.stop();
    EXPECT_GT(ticks, 0) << "the timer did not run after the wait";
    EXPECT_GE(paintedDuring, 10) << "the status bar was not painted while the write waited";
    EXPECT_TRUE(look.looked());
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(line, orv::ui::WriteTurnWaitIndicator::StatusLine());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->Info->StatusLine(), QString());
}

// An error of the program's own (a timer's) while one of its writes waits for the turn is
// shown after the write, when the program holds nothing of the turn: another program writes
// while the message is up.
TEST_F(WriteTurnWait, AnErrorOfTheProgramWhileAWriteWaitsIsShownWithNothingHeld)
{
    auto holder = std::make_unique<orv::test::OtherProgramsTurn>(file.path(), 1000ms);
    ASSERT_TRUE(holder->held()) << holder->failure().toStdString();
    bool holderEnded = false, otherWrote = false;
    const auto presenter = std::make_shared<orv::ScriptedMessagePresenter>();
    presenter->whileShown([&](const orv::MessageRequest &) {
        holderEnded = holder->ended(10s);
        otherWrote = orv::test::anotherProgramGetsTheTurn(file.path());
    });
    const auto previous = orv::MessagePresenter::install(presenter);
    const auto presenterBack = qScopeGuard([&] { orv::MessagePresenter::install(previous); });

    // A record window's transaction: its writes hold the turn per call.
    transaction.setWriteTurnPerCall(true);
    transaction.startTransaction();
    QTimer::singleShot(300, [] { throw std::runtime_error("Falha de um temporizador do programa"); });
    insert.execQuery();   // waits for the other program's turn
    QTest::qWait(500);
    ASSERT_EQ(presenter->requests().size(), 1) << "the timer's error was not shown";
    const QString shown = presenter->requests().first().text;
    EXPECT_TRUE(shown.contains(QStringLiteral("Falha de um temporizador"))) << shown.toStdString();
    EXPECT_TRUE(holderEnded);
    EXPECT_TRUE(otherWrote) << "another program could not write while the message was up";
    transaction.commit();
}
