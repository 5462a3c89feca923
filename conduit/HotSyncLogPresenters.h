#pragma once

#include "MessagePresenter.h"

#include <QtCore/QStringList>

#include <optional>

struct TpfgHotSyncActionOptions;

// Where nobody can answer a window (a HotSync Manager without a GUI application, or one
// drawing offscreen without a display), the conduit's windows become HotSync log lines: a
// message is logged, written to the error output as well and answered with its default
// button; a dialog is logged and counts as cancelled.
namespace orv::voda {

class HotSyncLogMessagePresenter : public MessagePresenter
{
public:
    int present(const MessageRequest &request) override;
};

std::optional<int> chooseCourierWithoutWindow(const QStringList &lines);
bool showHotSyncActionWithoutWindow(TpfgHotSyncActionOptions &form);

} // namespace orv::voda
