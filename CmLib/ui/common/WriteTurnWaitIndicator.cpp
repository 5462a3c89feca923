#include "CmLib/ui/common/WriteTurnWaitIndicator.h"

#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/HintBar.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

// The status bar that speaks for the active window: its own, else that of the window it
// belongs to.
HintBar *statusBarForActiveWindow()
{
    for (QWidget *window = QApplication::activeWindow(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (HintBar *bar = TCmFocusController::Instance()->StatusBarOf(window))
            return bar;
    }
    return nullptr;
}

void paintMeanwhile()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString WriteTurnWaitIndicator::StatusLine()
{
    return QStringLiteral("Outro programa está gravando no banco de dados. Aguarde...");
}

void WriteTurnWaitIndicator::waitBegins(const QString &)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorSet = true;
    if (HintBar *bar = statusBarForActiveWindow()) {
        m_bar = dynamic_cast<QWidget *>(bar);
        bar->ShowStatusLine(StatusLine());
    }
    paintMeanwhile();
}

void WriteTurnWaitIndicator::stillWaiting()
{
    if (m_cursorSet)
        paintMeanwhile();
}

void WriteTurnWaitIndicator::waitEnds()
{
    if (auto *bar = dynamic_cast<HintBar *>(m_bar.data()))
        bar->ShowStatusLine(QString());
    m_bar = nullptr;
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    m_cursorSet = false;
}

} // namespace orv::ui
