/*
 * Opens the database error viewer on made-up lists and checks what it shows while the user steps
 * through the errors and unfolds the details. `ShowErrors` blocks until the window closes, so each
 * test queues one step beforehand and does its reading inside it. The states read there are
 * collected as small comparable values and checked after the call.
 */
#include "tests/CmLib/ui/session/ModalSteps.h"

#include "CmLib/ui/controls/CmButton.h"
#include "CmLib/ui/controls/CmMemo.h"
#include "CmLib/ui/controls/CmPanel.h"
#include "CmLib/ui/edits/CmSpockEdit.h"
#include "CmLib/ui/session/ClsErrorHandler.h"
#include "tests/support/Screenshot.h"

#include <QtGui/QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// Builds errors numbered from 1, oldest first, each recognisable in all that the viewer shows.
// With a count of 3 the last one has code -903, the message "Erro 3" and the computer BALCAO3.
QList<TLogErrorDataBase> errors(int count)
{
    QList<TLogErrorDataBase> list;
    for (int n = 1; n <= count; ++n) {
        TLogErrorDataBase error;
        error.SQLCode = -900 - n;
        error.Message = QStringLiteral("Erro %1").arg(n);
        // The day and the second both grow with `n`, so the list is in order of time. The date is
        // valid while `n` stays within the 31 days of March.
        error.DateTime = QDateTime(QDate(2024, 3, n), QTime(9, 30, n));
        error.ServerName = QStringLiteral("srv:/dados/orv.gdb");
        error.ComputerName = QStringLiteral("BALCAO%1").arg(n);
        list.append(error);
    }
    return list;
}

// What the viewer shows, read at each step.
struct Shown
{
    QString message;
    QString code;
    bool previous = false;
    bool next = false;
    // Memberwise equality lets whole lists of states be compared in one expectation.
    bool operator==(const Shown &) const = default;
};

// Reads the widgets themselves, so a state is what the user sees, including which of the two step
// buttons can be pressed.
Shown shown(const TClsErrorHandler &viewer)
{
    return {viewer.memMensagem->toPlainText(), viewer.edtCodigo->Text(), viewer.bbtAnterior->isEnabled(),
            viewer.bbtProximo->isEnabled()};
}

// GoogleTest finds this function through the namespace of `Shown`, so it has to stay in the same
// one. Without it a failed comparison would print raw bytes.
void PrintTo(const Shown &s, std::ostream *os)
{
    *os << s.message.toStdString() << " " << s.code.toStdString() << " previous=" << s.previous << " next=" << s.next;
}

TEST(ErrorViewerTest, TheNewestErrorFirstAndTheOlderOnesOneStepAway)
{
    const QList<TLogErrorDataBase> list = errors(3);
    orv::test::ModalSteps steps;
    QList<Shown> seen;
    // Four states are recorded: on opening, after each of two presses towards the older errors,
    // and after one press back. With three errors that visits 3, 2, 1 and 2.
    steps.then<TClsErrorHandler>([&seen](TClsErrorHandler &viewer) {
        seen << shown(viewer);
        EXPECT_EQ(viewer.edtComputerName->Text(), "BALCAO3");
        EXPECT_EQ(viewer.edtServidor->Text(), "srv:/dados/orv.gdb");
        EXPECT_EQ(viewer.memMensagemLog->toPlainText(), "Erro 3");
        // The details start folded, yet the edits checked above already hold the values of the
        // error shown.
        EXPECT_FALSE(viewer.pnlBckGround->isVisible());
        QTest::mouseClick(viewer.bbtDetails, Qt::LeftButton);
        orv::test::saveScreenshot(&viewer, QStringLiteral("error-viewer"));
        for (int press = 0; press < 2; ++press) {
            QTest::mouseClick(viewer.bbtAnterior, Qt::LeftButton);
            seen << shown(viewer);
        }
        // At the first one the focus left the button that went off.
        EXPECT_TRUE(viewer.bbtProximo->hasFocus());
        QTest::mouseClick(viewer.bbtProximo, Qt::LeftButton);
        seen << shown(viewer);
        QTest::mouseClick(viewer.bbtOk, Qt::LeftButton);
    });
    TClsErrorHandler::ShowErrors(list);
    // The newest error is the last in the list, so at "Erro 3" there is nothing newer and `next`
    // is off. At "Erro 1" it is `previous` that is off, and in the middle both are on.
    EXPECT_EQ(seen, (QList<Shown>{{"Erro 3", "-903", true, false},
                                  {"Erro 2", "-902", true, true},
                                  {"Erro 1", "-901", false, true},
                                  {"Erro 2", "-902", true, true}}));
    EXPECT_EQ(steps.opened, QStringList{"TClsErrorHandler"});
}

TEST(ErrorViewerTest, OneErrorHasNoStepsAndTheDetailsComeAndGo)
{
    const QList<TLogErrorDataBase> list = errors(1);
    orv::test::ModalSteps steps;
    steps.then<TClsErrorHandler>([](TClsErrorHandler &viewer) {
        EXPECT_EQ(shown(viewer), (Shown{"Erro 1", "-901", false, false}));
        // Taken while folded, as the base for both checks: unfolding adds exactly the height of
        // the panel, and folding again gives it back.
        const int height = viewer.height();
        QTest::mouseClick(viewer.bbtDetails, Qt::LeftButton);
        EXPECT_TRUE(viewer.pnlBckGround->isVisible());
        EXPECT_EQ(viewer.bbtDetails->text(), "<< Detalhes");
        EXPECT_EQ(viewer.height(), height + viewer.pnlBckGround->height());
        QTest::mouseClick(viewer.bbtDetails, Qt::LeftButton);
        EXPECT_FALSE(viewer.pnlBckGround->isVisible());
        EXPECT_EQ(viewer.bbtDetails->text(), "Detalhes >>");
        EXPECT_EQ(viewer.height(), height);
        viewer.SetModalResult(mrOk);
    });
    TClsErrorHandler::ShowErrors(list);
    // The expectations stand inside the step, so they would be skipped silently if the viewer
    // never opened. An empty queue shows that the step was taken.
    EXPECT_EQ(steps.pending(), 0);
}

// The viewer stands centred on the screen as it shows (folded), and stays centred when its
// details unfold and fold again.
TEST(ErrorViewerTest, TheBoxIsCentredFoldedAndUnfolded)
{
    const QList<TLogErrorDataBase> list = errors(2);
    orv::test::ModalSteps steps;
    // Collects just the forms that are off centre, with their offsets, so an empty list is success
    // and a failure says which form moved and by how much.
    QStringList offCentre;
    steps.then<TClsErrorHandler>([&offCentre](TClsErrorHandler &viewer) {
        const auto look = [&](const char *form) {
            const QPoint off = viewer.geometry().center() - viewer.screen()->availableGeometry().center();
            // One pixel is allowed because `QRect::center` works in whole numbers. On a screen 800
            // wide, centre 399, a box 101 wide has its centre at 399 when placed at x 349 and at
            // 400 when placed at 350; both pass.
            if (qAbs(off.x()) > 1 || qAbs(off.y()) > 1)
                offCentre << QStringLiteral("%1: %2, %3").arg(QLatin1StringView(form)).arg(off.x()).arg(off.y());
        };
        look("folded");
        QTest::mouseClick(viewer.bbtDetails, Qt::LeftButton);
        look("unfolded");
        QTest::mouseClick(viewer.bbtDetails, Qt::LeftButton);
        look("folded again");
        viewer.SetModalResult(mrOk);
    });
    TClsErrorHandler::ShowErrors(list);
    EXPECT_EQ(offCentre, QStringList());
}

} // namespace
