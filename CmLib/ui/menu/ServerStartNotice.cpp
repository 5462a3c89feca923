/*
 * Tells the user that the database server is starting, while the main thread is held by the wait.
 * install registers tell, which is called with true at the start of a wait and false at its end.
 * The text goes to the splash if there is one, otherwise to a small window, and drawNow forces
 * either onto the screen.
 */
#include "CmLib/ui/menu/ServerStartNotice.h"

#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/menu/ClsSplash.h"
#include "platform/firebird/LocalServer.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace orv::ui {

namespace {

// Becomes null by itself when the window, which deletes itself on closing, is gone.
QPointer<QLabel> noticeWindow;

// The window system maps and draws a window only from the event loop, which the wait holds.
void drawNow(QWidget *window)
{
    window->repaint();
    // Clicks and keys stay queued, so no user action can start other work in the middle of the
    // wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void showWindow()
{
    auto *window = new QLabel(ServerStartNotice::text(), nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("ServerStartNotice"));
    window->setFrameStyle(QFrame::Box | QFrame::Plain);
    window->setMargin(16);
    window->adjustSize();
    // Centred over the active window, or on the primary screen when the program has none.
    const QWidget *over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry() : QGuiApplication::primaryScreen()->geometry();
    window->move(area.center() - window->rect().center());
    window->show();
    noticeWindow = window;
    drawNow(window);
}

} // namespace

void ServerStartNotice::install()
{
    LocalServer::setStartNotice(&ServerStartNotice::tell);
}

void ServerStartNotice::tell(bool starting)
{
    // Widgets may be touched only from the main thread and need a QApplication. The first test
    // also covers a missing application object, before qApp is used.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || QThread::currentThread() != qApp->thread())
        return;
    auto *splash = qobject_cast<TClsSplash *>(OrvSplashForm);
    if (starting) {
        // Override cursors stack, so each call with true needs one with false to bring the old
        // cursor back.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (splash) {
            splash->SetStatus(text());
            drawNow(splash);
        } else {
            showWindow();
        }
        return;
    }
    QApplication::restoreOverrideCursor();
    if (splash)
        splash->SetStatus(QString());
    // Checked apart from the splash, because the splash may have come or gone since the wait
    // began.
    if (noticeWindow)
        noticeWindow->close();
}

QString ServerStartNotice::text()
{
    return QStringLiteral("Iniciando o servidor do banco de dados...");
}

} // namespace orv::ui
