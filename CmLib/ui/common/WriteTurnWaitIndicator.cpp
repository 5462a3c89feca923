#include "CmLib/ui/common/WriteTurnWaitIndicator.h"

#include "CmLib/ui/common/CmFocusController.h"
#include "CmLib/ui/common/HintBar.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace orv::ui {

QString WriteTurnWaitIndicator::StatusLine()
{
    return QStringLiteral("Outro programa está gravando no banco de dados. Aguarde...");
}

void WriteTurnWaitIndicator::waitBegins(const QString &)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (m_waits++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    for (HintBar *bar : TCmFocusController::Instance()->StatusBars()) {
        const QWidget *window = bar->HintWindow();
        if (!window || !window->isVisible())
            continue;
        bar->ShowStatusLine(StatusLine());
        m_bars << dynamic_cast<QWidget *>(bar);
    }
    repaintBars();
}

void WriteTurnWaitIndicator::stillWaiting()
{
    repaintBars();
}

void WriteTurnWaitIndicator::waitEnds()
{
    if (m_waits == 0)
        return;
    if (--m_waits > 0)
        return;
    for (const QPointer<QWidget> &shown : std::as_const(m_bars))
        if (auto *bar = dynamic_cast<HintBar *>(shown.data()))
            bar->ShowStatusLine(QString());
    m_bars.clear();
    QApplication::restoreOverrideCursor();
}

void WriteTurnWaitIndicator::repaintBars()
{
    // Painted at once, without the event loop: the program's own events (timers, queued
    // calls) must not run while its write waits, for they may show a message to the user, or
    // write themselves, with the wait's place in line held.
    for (const QPointer<QWidget> &shown : std::as_const(m_bars))
        if (shown && shown->isVisible())
            shown->repaint();
}

} // namespace orv::ui
