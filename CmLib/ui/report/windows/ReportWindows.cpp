/*
 * Creates the two window presenters and registers them.
 */
#include "CmLib/ui/report/windows/ReportWindows.h"

#include "CmLib/ui/report/windows/PreviewWindowPresenter.h"
#include "CmLib/ui/report/windows/ProgressWindowPresenter.h"

namespace orv::report {

void InstallReportWindows()
{
    // Static, so the addresses handed over stay valid after the function returns.
    static PreviewWindowPresenter preview;
    static ProgressWindowPresenter progress;
    setPreviewPresenter(&preview);
    setPrintProgressPresenter(&progress);
}

} // namespace orv::report
