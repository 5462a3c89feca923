/*
 * Shows how far a print has come as a sentence over a bar. The constructor and the caller both go
 * through setProgress, which refreshes the window itself once it is visible.
 */
#include "CmLib/ui/report/windows/ReportProgressWindow.h"

#include "CmLib/ui/common/TitleBarHints.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace orv::report {

ReportProgressWindow::ReportProgressWindow(const QString &title, int pageTotal, QWidget *parent)
    : QWidget(parent, Qt::Dialog)
{
    // No border icons: a print is not closed from the title bar.
    orv::ui::setTitleBarHints(this, bsDialog, {});
    setObjectName(QStringLiteral("frmProgresso"));
    setWindowTitle(title.isEmpty() ? QStringLiteral("Impressão") : title);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(320, 86);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblProgresso"));
    layout->addWidget(m_label);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pbProgresso"));
    m_bar->setTextVisible(true);
    layout->addWidget(m_bar);
    setProgress(0, pageTotal);
}

ReportProgressWindow::~ReportProgressWindow() = default;

void ReportProgressWindow::setProgress(int done, int total)
{
    m_label->setText(done > 0 ? QStringLiteral("Imprimindo página %1 de %2").arg(done).arg(total)
                              : QStringLiteral("Preparando a impressão de %1 página(s)").arg(total));
    // A range of 0 to 0 would turn QProgressBar into a busy indicator, so the maximum is at least
    // 1. The value is capped to match: 3 done of 0 shows as 1 of 1.
    m_bar->setRange(0, std::max(total, 1));
    m_bar->setValue(std::min(done, std::max(total, 1)));
    // Skipped for the constructor's call, when nothing is on screen yet. User input is left in the
    // queue, so no click is handled in the middle of a print.
    if (isVisible()) {
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QString ReportProgressWindow::progressText() const
{
    return m_label->text();
}

int ReportProgressWindow::percent() const
{
    // Whole-number division rounds down: 2 pages of 3 give 66.
    return m_bar->maximum() > 0 ? m_bar->value() * 100 / m_bar->maximum() : 0;
}

} // namespace orv::report
