#include "IBError.h"

#include "IBSQLMonitor.h"
#include "Windows1252.h"

#include <ibase.h>

namespace orv {

IBError::IBError(int sqlCode, long ibErrorCode, const QString &message)
    : EDatabaseError(message)
    , m_sqlCode(sqlCode)
    , m_ibErrorCode(ibErrorCode)
{
}

void IBError::check(const long *status, const IBDatabase *database)
{
    if (!(status[0] == 1 && status[1] != 0))
        return;
    const ISC_STATUS *vector = reinterpret_cast<const ISC_STATUS *>(status);
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *walk = vector;
    // Object names in messages come from the database, so they are Windows-1252 too.
    while (fb_interpret(buffer, sizeof buffer, &walk) > 0)
        lines << fromWindows1252(QByteArrayView(buffer, qstrlen(buffer)));
    const IBError error(isc_sqlcode(vector), long(vector[1]), lines.join(QLatin1Char('\n')));
    if (database)
        IBSQLMonitor::trace(database, TraceFlag::Error, error.message());
    throw error;
}

void IBError::raise(const QString &message)
{
    throw IBError(0, 0, message);
}

} // namespace orv
