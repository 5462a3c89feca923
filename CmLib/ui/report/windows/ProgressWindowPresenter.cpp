/*
 * Holds one progress window from started to finished and passes each page count on to it.
 */
#include "CmLib/ui/report/windows/ProgressWindowPresenter.h"

#include "CmLib/ui/report/windows/ReportProgressWindow.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

namespace orv::report {

ProgressWindowPresenter::ProgressWindowPresenter() = default;

// Defined here, where ReportProgressWindow is a complete type, because unique_ptr needs that to
// delete it.
ProgressWindowPresenter::~ProgressWindowPresenter() = default;

void ProgressWindowPresenter::started(const QString &title, int pageTotal)
{
    m_window = std::make_unique<ReportProgressWindow>(title, pageTotal, QApplication::activeWindow());
    m_window->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindowPresenter::pagePrinted(int done, int total)
{
    // A count that comes outside a print finds no window and is dropped.
    if (m_window)
        m_window->setProgress(done, total);
}

void ProgressWindowPresenter::finished()
{
    m_window.reset();
}

} // namespace orv::report
