#include "CmLib/ui/common/WriteTurnWaitIndicator.h"

#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/HintBar.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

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
    for (HintBar *bar : TCmFocusController::Instance()->StatusBars()) {
        const QWidget *window = bar->HintWindow();
        if (!window || !window->isVisible())
            continue;
        bar->ShowStatusLine(StatusLine());
        m_bars << dynamic_cast<QWidget *>(bar);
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
    for (const QPointer<QWidget> &shown : std::as_const(m_bars))
        if (auto *bar = dynamic_cast<HintBar *>(shown.data()))
            bar->ShowStatusLine(QString());
    m_bars.clear();
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    m_cursorSet = false;
}

} // namespace orv::ui
