#include "DatabaseError.h"

namespace orv {

EDatabaseError::EDatabaseError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

void databaseError(const QString &message)
{
    throw EDatabaseError(message);
}

} // namespace orv
