#include "ReportWindows.h"

#include "PreviewWindowPresenter.h"
#include "ProgressWindowPresenter.h"

namespace orv::report {

void InstallReportWindows()
{
    static PreviewWindowPresenter preview;
    static ProgressWindowPresenter progress;
    setPreviewPresenter(&preview);
    setPrintProgressPresenter(&progress);
}

} // namespace orv::report
