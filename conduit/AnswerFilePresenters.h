#pragma once

#include "CmLib/core/framework/MessagePresenter.h"

#include <QtCore/QStringList>

#include <optional>

struct TpfgHotSyncActionOptions;

// The conduit's windows answered from the test's answer file (ScriptedAnswers) instead of a
// person: a HotSync under test never waits. Answers per window:
//   message <button>             ok, cancel, yes, no, retry, abort, ignore, or its id
//   SelPortador <line>|cancel    the courier choice; lines count from 1
//   HotSyncAction ok <option> [default] | cancel
// No answer in time raises, so that the run fails where a person would have been asked.
namespace orv::voda {

class AnswerFileMessagePresenter : public MessagePresenter
{
public:
    int present(const MessageRequest &request) override;
};

std::optional<int> chooseCourierFromAnswers(const QStringList &lines);
bool showHotSyncActionFromAnswers(TpfgHotSyncActionOptions &form);

} // namespace orv::voda
