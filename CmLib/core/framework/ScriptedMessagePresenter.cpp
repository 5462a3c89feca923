#include "CmLib/core/framework/ScriptedMessagePresenter.h"

namespace orv {

void ScriptedMessagePresenter::queueAnswer(int answer)
{
    QMutexLocker guard(&m_mutex);
    m_answers.append(answer);
}

int ScriptedMessagePresenter::present(const MessageRequest &request)
{
    QMutexLocker guard(&m_mutex);
    m_requests.append(request);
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
