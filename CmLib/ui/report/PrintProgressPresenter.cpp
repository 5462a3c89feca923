/*
 * Holds the process-wide progress presenter as a plain pointer, neither owned nor guarded by a
 * lock.
 */
#include "CmLib/ui/report/PrintProgressPresenter.h"

namespace orv::report {

namespace {
PrintProgressPresenter *installed = nullptr;
}

PrintProgressPresenter *printProgressPresenter()
{
    return installed;
}

void setPrintProgressPresenter(PrintProgressPresenter *presenter)
{
    installed = presenter;
}

} // namespace orv::report
