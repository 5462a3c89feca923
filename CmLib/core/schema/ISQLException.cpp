#include "ISQLException.h"

EISQLException::EISQLException(int errorKind, const QString &message, const QString &errorData, int errorCode)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_errorCode(errorCode)
    , m_errorKind(errorKind)
    , m_errorData(errorData)
{
}
