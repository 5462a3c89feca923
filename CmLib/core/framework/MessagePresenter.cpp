/*
 * Puts a message to the user through a replaceable presenter. showMessage hands the request to the
 * current one; the console presenter writes it to stderr and returns the default answer without
 * waiting for input.
 */
#include "CmLib/core/framework/MessagePresenter.h"

#include "platform/rtl/ProcessService.h"

#include <cstdio>

namespace orv {

QList<int> MessageRequest::answers() const
{
    switch (buttons) {
    case MessageButtons::OkCancel: return {IdOk, IdCancel};
    case MessageButtons::AbortRetryIgnore: return {IdAbort, IdRetry, IdIgnore};
    case MessageButtons::YesNoCancel: return {IdYes, IdNo, IdCancel};
    case MessageButtons::YesNo: return {IdYes, IdNo};
    case MessageButtons::RetryCancel: return {IdRetry, IdCancel};
    case MessageButtons::Ok: break;
    }
    // The list is never empty, which defaultAnswer relies on when it calls first().
    return {IdOk};
}

int MessageRequest::defaultAnswer() const
{
    const QList<int> all = answers();
    // The index counts from zero: with YesNo, 1 gives IdNo, while 2 is out of range and gives
    // IdYes.
    return all.value(defaultButton, all.first());   // Windows falls back to the first button
}

std::shared_ptr<MessagePresenter> MessagePresenter::current()
{
    // Must name the same two types as install below, since another pair would be a different
    // template instance.
    return ProcessService<MessagePresenter, ConsoleMessagePresenter>::current();
}

std::shared_ptr<MessagePresenter> MessagePresenter::install(std::shared_ptr<MessagePresenter> presenter)
{
    return ProcessService<MessagePresenter, ConsoleMessagePresenter>::install(std::move(presenter));
}

int ConsoleMessagePresenter::present(const MessageRequest &request)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.caption), qUtf8Printable(request.text));
    return request.defaultAnswer();
}

int showMessage(const MessageRequest &request)
{
    return MessagePresenter::current()->present(request);
}

} // namespace orv
