/*
 * Checks what the start-up routine does to the windows' common services, the life of the splash
 * window, and a memo bound to a data field. The routine calls steps that the user interface
 * installs beforehand, and these switch on the focus controller and set the hint pause. Such
 * settings belong to the process, so the test undoes each of them at the end.
 */
#include "CmLib/core/framework/OrvStartup.h"
#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/HintPause.h"
#include "CmLib/ui/common/StartupWindowSteps.h"
#include "CmLib/ui/controls/CmDBMemo.h"
#include "tests/CmLib/ui/DataFixture.h"
#include "tests/CmLib/ui/WidgetTest.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

TEST(StartupWindowStepsTest, TheStartUpRoutineSwitchesTheFocusControllerOnAndLengthensTheHints)
{
    QTemporaryDir dir;
    qputenv("ORV_REGISTRY_FILE", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    // Switched off first, so that finding it active afterwards proves the routine did it.
    TCmFocusController::Instance()->Activate(false);
    orv::ui::installStartupWindowSteps();
    OrvStartup();
    EXPECT_TRUE(TCmFocusController::Instance()->Active());
    EXPECT_EQ(orv::ui::hintHidePause(), 100000);
    OrvSetStartupWindowSteps(nullptr);
    TCmFocusController::Instance()->Activate(false);
    orv::ui::setHintHidePause(0);
    qunsetenv("ORV_REGISTRY_FILE");
}

TEST(StartupWindowStepsTest, TheSplashShowsUntilItIsClosed)
{
    QWidget *splash = nullptr;
    // Closing the splash must also remove this wait cursor, which is checked below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The pointer is passed by reference: showing fills it, and closing sets it back to null.
    OrvShowSplash<QLabel>(splash);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    OrvUpdateIfAssigned(splash);
    OrvCloseSplash(splash);
    EXPECT_EQ(splash, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    OrvUpdateIfAssigned(splash);   // nothing to repaint: nothing happens
}

TEST(CmDBMemoTest, ShowsTheFieldAndWritesItWhenLeft)
{
    orv::test::ClientTable data;
    QWidget window;
    TCmDBMemo memo(&window);
    QLabel other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    memo.SetDataSource(&data.source);
    // The field is defined as "OBS"; the lookup ignores case.
    memo.SetDataField(QStringLiteral("obs"));
    ASSERT_TRUE(orv::test::activate(&window));
    EXPECT_EQ(memo.Text(), QStringLiteral("linha 1\r\nlinha 2"));
    // The memo is read-only while the dataset is browsing; typing moves the dataset to Edit.
    EXPECT_TRUE(memo.isReadOnly());
    memo.setFocus();
    orv::test::press(Qt::Key_End, Qt::ControlModifier);
    orv::test::type(QStringLiteral("!"));
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);
    // The text reaches the field when the memo loses the focus, so another widget has to be able
    // to take it.
    other.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(data.field("OBS")->asString(), QStringLiteral("linha 1\r\nlinha 2!"));
}
