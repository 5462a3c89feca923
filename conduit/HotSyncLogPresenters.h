#pragma once

#include "MessagePresenter.h"

#include <QtCore/QStringList>

#include <optional>

struct TpfgHotSyncActionOptions;

// Where the host offers no window (a HotSync Manager without a GUI application), the
// conduit's windows become HotSync log lines: a message is logged and answered with its
// default button, a dialog is logged and counts as cancelled.
namespace orv::voda {

class HotSyncLogMessagePresenter : public MessagePresenter
{
public:
    int present(const MessageRequest &request) override;
};

std::optional<int> chooseCourierWithoutWindow(const QStringList &lines);
bool showHotSyncActionWithoutWindow(TpfgHotSyncActionOptions &form);

} // namespace orv::voda
