#include "MessagePresenter.h"

#include <QtCore/QMutex>

#include <cstdio>

namespace orv {

namespace {

QMutex &presenterLock()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<MessagePresenter> &installed()
{
    static std::shared_ptr<MessagePresenter> presenter = std::make_shared<ConsoleMessagePresenter>();
    return presenter;
}

} // namespace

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
    return {IdOk};
}

int MessageRequest::defaultAnswer() const
{
    const QList<int> all = answers();
    return all.value(defaultButton, all.first());   // Windows falls back to the first button
}

std::shared_ptr<MessagePresenter> MessagePresenter::current()
{
    QMutexLocker guard(&presenterLock());
    return installed();
}

std::shared_ptr<MessagePresenter> MessagePresenter::install(std::shared_ptr<MessagePresenter> presenter)
{
    QMutexLocker guard(&presenterLock());
    std::shared_ptr<MessagePresenter> old = installed();
    installed() = presenter ? std::move(presenter) : std::make_shared<ConsoleMessagePresenter>();
    return old;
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
