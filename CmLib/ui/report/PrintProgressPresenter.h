#pragma once

#include <QtCore/QString>

namespace orv::report {

// Shows how far a graphic print to the printer has come (the print "with progress"). The
// report windows install their progress window; without one a print runs unseen.
class PrintProgressPresenter
{
public:
    virtual ~PrintProgressPresenter() = default;
    virtual void started(const QString &title, int pageTotal) = 0;
    virtual void pagePrinted(int done, int total) = 0;
    // Also after a failed print.
    virtual void finished() = 0;
};

// The process's presenter; none until one is installed.
PrintProgressPresenter *printProgressPresenter();
// Installs a presenter (none to remove it); the caller keeps it alive.
void setPrintProgressPresenter(PrintProgressPresenter *presenter);

} // namespace orv::report
