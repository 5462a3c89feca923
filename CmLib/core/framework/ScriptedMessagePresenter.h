#pragma once

#include "CmLib/core/framework/MessagePresenter.h"

#include <QtCore/QList>
#include <QtCore/QMutex>

#include <functional>

namespace orv {

// For tests: answers from a queue, in order, and keeps every request it was given. With the
// queue empty it answers the default button (and the request is still recorded, so a test
// sees a question it did not expect). What a test does while a message is up (another
// program at work, say) runs before the answer.
class ScriptedMessagePresenter : public MessagePresenter
{
public:
    void queueAnswer(int answer);
    void whileShown(std::function<void(const MessageRequest &request)> run);
    int present(const MessageRequest &request) override;

    QList<MessageRequest> requests() const;
    qsizetype pendingAnswers() const;

private:
    mutable QMutex m_mutex;
    QList<int> m_answers;
    QList<MessageRequest> m_requests;
    std::function<void(const MessageRequest &request)> m_whileShown;
};

} // namespace orv
