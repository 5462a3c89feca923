#pragma once

#include "CmLib/core/framework/MessagePresenter.h"

namespace orv {

// Shows a modal QMessageBox over the main window (or the active one before there is one). Called from another thread, it shows
// the box on the main thread and waits for the answer there.
class QMessageBoxPresenter : public MessagePresenter
{
public:
    int present(const MessageRequest &request) override;

private:
    static int showOnThisThread(const MessageRequest &request);
};

} // namespace orv
