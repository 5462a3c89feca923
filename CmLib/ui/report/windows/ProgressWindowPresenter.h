#pragma once

#include "CmLib/ui/report/PrintProgressPresenter.h"

#include <memory>

namespace orv::report {

class ReportProgressWindow;

// Opens the progress window when a print with progress starts and closes it at its end.
class ProgressWindowPresenter : public PrintProgressPresenter
{
public:
    ProgressWindowPresenter();
    ~ProgressWindowPresenter() override;

    void started(const QString &title, int pageTotal) override;
    void pagePrinted(int done, int total) override;
    void finished() override;

    // The open window, for tests; none between prints.
    ReportProgressWindow *window() const { return m_window.get(); }

private:
    std::unique_ptr<ReportProgressWindow> m_window;
};

} // namespace orv::report
