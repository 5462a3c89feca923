/*
 * Checks the message box the program shows: its texts, icon, buttons, place on the screen and the
 * id it answers. Showing a box blocks the caller, so each test first starts a timer that waits for
 * the box, copies what it shows into a record and clicks a button. Only then does it present the
 * request and compare the answer and the record. One test presents from a worker thread while the
 * main thread runs the event loop, since that is where the box must be made.
 */
#include "CmLib/ui/dialogs/QMessageBoxPresenter.h"

#include "CmLib/core/framework/OrvVars.h"

#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

// What the box showed, copied while it was open, because the box can no longer be asked once the
// request has been answered.
struct Seen
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QRect geometry;
    QWidget *owner = nullptr;
    Qt::WindowFlags flags;
};

class QMessageBoxPresenterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // QApplication keeps references to argc and argv, so they are static and last as long as
        // it does.
        static int argc = 1;
        static char name[] = "test";
        static char *argv[] = {name, nullptr};
        // Only one application object may exist in a process; one made elsewhere is used as it is.
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    // Waits for the box, notes what it shows and clicks the button with the given caption.
    void clickWhenShown(const QString &caption)
    {
        // The timer must run on the main thread, so this is called there and before the request:
        // its ticks arrive through the event loop that runs while the box is open.
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, caption] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                // Stopped before the click, so that no further tick handles the same box twice. It
                // is freed later because this code runs inside the timer's own signal.
                timer->stop();
                timer->deleteLater();
                seen.title = box->windowTitle();
                seen.text = box->text();
                seen.icon = box->icon();
                for (QAbstractButton *b : box->buttons())
                    seen.buttons << b->text();
                seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
                seen.geometry = box->frameGeometry();
                seen.owner = box->parentWidget();
                seen.flags = box->windowFlags();
                // Captions are compared whole, with the "&" of the shortcut: "&Não" finds the
                // button, "Não" would not.
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == caption)
                        b->click();
                return;
            }
        });
        timer->start();
    }

    Seen seen;
};

} // namespace

TEST_F(QMessageBoxPresenterTest, ShowsTheRequestAndAnswersTheButtonId)
{
    clickWhenShown(QStringLiteral("&Não"));
    orv::QMessageBoxPresenter presenter;
    // The last value is the default button counted from 0: in Yes, No, Cancel, 1 is No, shown as
    // "&Não".
    const int answer = presenter.present({QStringLiteral("Tentar novamente?"), QStringLiteral("Orv Solutions"),
                                          orv::MessageIcon::Question, orv::MessageButtons::YesNoCancel, 1});
    EXPECT_EQ(answer, orv::IdNo);
    EXPECT_EQ(seen.title, QStringLiteral("Orv Solutions"));
    EXPECT_EQ(seen.text, QStringLiteral("Tentar novamente?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 3);
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("&Sim")));
    EXPECT_TRUE(seen.buttons.contains(QStringLiteral("Cancelar")));
    EXPECT_EQ(seen.defaultButton, QStringLiteral("&Não"));
    // The system menu only: the close box, no minimize or maximize.
    EXPECT_TRUE(seen.flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    EXPECT_FALSE(seen.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(QMessageBoxPresenterTest, AWorkerThreadGetsItsAnswerFromTheMainThread)
{
    clickWhenShown(QStringLiteral("Repetir"));
    orv::QMessageBoxPresenter presenter;
    int answer = 0;
    // A box made on the worker would abort the test: widgets live on the main thread only.
    std::thread worker([&] {
        answer = presenter.present({QStringLiteral("Falhou"), QStringLiteral("Orv Solutions"),
                                    orv::MessageIcon::Error, orv::MessageButtons::RetryCancel, 0});
        // The worker may not end the loop directly; the call is queued to the main thread, where
        // it ends exec() below.
        QMetaObject::invokeMethod(qApp, [] { QApplication::quit(); });
    });
    // Without a running loop here, neither the timer nor the worker's request would be served.
    QApplication::exec();
    // Joining also makes the worker's write to `answer` visible before it is read.
    worker.join();
    EXPECT_EQ(answer, orv::IdRetry);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("Repetir"));
}

TEST_F(QMessageBoxPresenterTest, TheBoxShowsItsCaptionWholeCentredOnTheWindowTheUserIsIn)
{
    // The main window: a strip along the top of the screen, as the program's menu window
    // (high enough to hold a box: its boxes still stand in the middle of the screen).
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    QWidget strip;
    strip.setGeometry(screen.left(), screen.top(), screen.width(), 200);
    QWidget dialog;
    dialog.setGeometry(screen.left() + 40, screen.top() + 120, 420, 320);
    QWidget *mainForm = &strip;
    QWidget **savedMainFormRef = OrvMainFormRef;
    // The program's reference is a pointer to a pointer, so it needs the address of a local
    // variable; it is put back at the end, before that variable goes.
    OrvMainFormRef = &mainForm;
    strip.show();

    const struct
    {
        QWidget *active;
        QString caption;
        QString text;
        QPoint centre;   // where the box stands
    } cases[] = {
        {&dialog, QStringLiteral("Orv Protocolo"), QStringLiteral("Login Incorreto."), dialog.geometry().center()},
        {&strip, QStringLiteral("Sincronização Protocolo Zaza - Powered by Orvsolutions"), QStringLiteral("Ok."),
         screen.center()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        c.active->show();
        c.active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.active));
        // Button captions are appended, so without this the second case would still hold those of
        // the first.
        seen = {};
        clickWhenShown(QStringLiteral("OK"));
        orv::QMessageBoxPresenter().present({c.text, c.caption, orv::MessageIcon::None, orv::MessageButtons::Ok});
        EXPECT_EQ(seen.owner, c.active);
        // The caption, the window's icon and its close box fit in the title bar.
        EXPECT_GE(seen.geometry.width(), QFontMetrics(QApplication::font()).horizontalAdvance(c.caption) + 48);
        // Within a few pixels: the box settles its size as it shows.
        EXPECT_LE((seen.geometry.center() - c.centre).manhattanLength(), 8)
            << seen.geometry.center().x() << "," << seen.geometry.center().y();
    }
    OrvMainFormRef = savedMainFormRef;
}
