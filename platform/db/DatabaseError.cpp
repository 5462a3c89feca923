/*
 * Raises EDatabaseError through one call, so callers need no throw.
 */
#include "platform/db/DatabaseError.h"

namespace orv {

void databaseError(const QString &message)
{
    throw EDatabaseError(message);
}

} // namespace orv
