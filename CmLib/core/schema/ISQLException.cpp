/*
 * Passes the message to the base exception and keeps kind, code and data beside it.
 */
#include "CmLib/core/schema/ISQLException.h"

EISQLException::EISQLException(int errorKind, const QString &message, const QString &errorData, int errorCode)
    : orv::Exception(message)
    , m_errorCode(errorCode)
    , m_errorKind(errorKind)
    , m_errorData(errorData)
{
}
