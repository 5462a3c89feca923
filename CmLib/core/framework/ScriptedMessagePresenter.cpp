/*
 * Plays the user for tests: each message is recorded, the test's function runs, and then the next
 * queued or default answer is given, with a mutex guarding the shared lists.
 */
#include "CmLib/core/framework/ScriptedMessagePresenter.h"

namespace orv {

void ScriptedMessagePresenter::queueAnswer(int answer)
{
    QMutexLocker guard(&m_mutex);
    m_answers.append(answer);
}

void ScriptedMessagePresenter::whileShown(std::function<void(const MessageRequest &request)> run)
{
    QMutexLocker guard(&m_mutex);
    m_whileShown = std::move(run);
}

int ScriptedMessagePresenter::present(const MessageRequest &request)
{
    std::function<void(const MessageRequest &request)> run;
    {
        QMutexLocker guard(&m_mutex);
        m_requests.append(request);
        // Copied so that it runs with the mutex free; it may then call this object, even to queue
        // the answer to this very message.
        run = m_whileShown;
    }
    if (run)
        run(request);
    QMutexLocker guard(&m_mutex);
    return m_answers.isEmpty() ? request.defaultAnswer() : m_answers.takeFirst();
}

QList<MessageRequest> ScriptedMessagePresenter::requests() const
{
    QMutexLocker guard(&m_mutex);
    return m_requests;
}

qsizetype ScriptedMessagePresenter::pendingAnswers() const
{
    QMutexLocker guard(&m_mutex);
    return m_answers.size();
}

} // namespace orv
