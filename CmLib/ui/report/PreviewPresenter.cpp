/*
 * Holds the process-wide preview presenter as a plain pointer; replacing it deletes nothing.
 */
#include "CmLib/ui/report/PreviewPresenter.h"

namespace orv::report {

namespace {
PreviewPresenter *installed = nullptr;
}

PreviewPresenter *previewPresenter()
{
    return installed;
}

void setPreviewPresenter(PreviewPresenter *presenter)
{
    installed = presenter;
}

} // namespace orv::report
