#pragma once

#include "ProgramInfo.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

using ProgramList = std::vector<std::unique_ptr<TProgramInfo>>;

// The log window of an install pass: one line per program, with its icon.
class UpdateLog
{
public:
    virtual ~UpdateLog() = default;
    virtual void addLine(const QString &text, bool success) = 0;
    // The pass has ended: the window may now be closed with "Ok".
    virtual void setFinished() = 0;
};

// What the updater's logic asks of its main window.
class UpdaterView
{
public:
    virtual ~UpdaterView() = default;

    // The list of offered programs (the grid) or, when empty, the memo "Seu sistema está
    // atualizado.".
    virtual void showUpdateList(const ProgramList &programs) = 0;
    // The check failed (its error box was shown): the memo says so instead.
    virtual void showCheckFailed() = 0;
    virtual void showProgress(int index) = 0;   // repaints one entry's panel
    virtual void setUpdateCaption(const QString &caption) = 0;
    virtual void setCheckEnabled(bool enabled) = 0;
    virtual void showMainWindow() = 0;    // a silent run that has something to install
    virtual void closeMainWindow() = 0;   // the updater ends
    // Creates and shows the log window (it stays until the user closes it).
    virtual UpdateLog &openLog() = 0;
};
