#include "platform/firebird/IBError.h"

#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBErrorWords.h"
#include "platform/firebird/IBSQLMonitor.h"
#include "platform/rtl/Windows1252.h"

#include <ibase.h>

#include <algorithm>

namespace orv {

namespace {

QString bugCheckText()
{
    return QStringLiteral("O banco de dados falhou (erro interno do Firebird) e não pode mais ser usado por este "
                          "programa. Feche o programa e abra-o novamente.");
}

} // namespace

IBError::IBError(int sqlCode, long ibErrorCode, const QString &message, const QList<long> &codes)
    : EDatabaseError(message)
    , m_sqlCode(sqlCode)
    , m_ibErrorCode(ibErrorCode)
    , m_codes(codes)
{
}

bool IBError::hasCode(std::initializer_list<long> wanted) const
{
    for (long code : m_codes)
        if (std::find(wanted.begin(), wanted.end(), code) != wanted.end())
            return true;
    return false;
}

bool IBError::isConflict() const
{
    // The lock refused to a schema change is the object's, not a row's.
    return hasCode({isc_deadlock, isc_update_conflict, isc_lock_conflict, isc_lock_timeout}) && !isObjectInUse();
}

bool IBError::isObjectInUse() const
{
    return hasCode({isc_obj_in_use});
}

bool IBError::isBugCheck() const
{
    return hasCode({isc_bug_check});
}

bool IBError::isConnectionLost() const
{
    // A connection ended on purpose (by an administrator, a database shutdown) is not lost:
    // its program must not come back on its own. A server that ends rejects the attachments
    // that reach it meanwhile.
    return hasCode({isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_conn_lost,
                    isc_connect_reject});
}

bool IBError::isNoAnswer() const
{
    return hasCode({isc_connect_reject, isc_network_error, isc_net_connect_err, isc_net_read_err, isc_net_write_err});
}

IBError IBError::retold(const QString &message) const
{
    IBError told(m_sqlCode, m_ibErrorCode, message, m_codes);
    told.m_objectInUse = m_objectInUse;
    return told;
}

bool IBError::isOpenInAnotherEngine() const
{
    return hasCode({isc_already_opened});
}

bool IBError::isUnencryptedLine() const
{
    return hasCode({isc_wirecrypt_incompatible, isc_miss_wirecrypt});
}

IBError IBError::fromStatus(const long *status)
{
    // The client's first call reads its root: interpreting a vector may be that call.
    ensureFirebirdEnvironment();
    const ISC_STATUS *vector = reinterpret_cast<const ISC_STATUS *>(status);
    QList<long> codes;
    QString objectInUse;
    for (const ISC_STATUS *item = vector; *item != isc_arg_end; item += 2) {
        if (*item == isc_arg_gds)
            codes << long(item[1]);
        else if (*item == isc_arg_cstring)
            ++item;   // a counted string takes one place more
        // The object in use is the string that follows its code.
        else if (*item == isc_arg_string && !codes.isEmpty() && codes.last() == isc_obj_in_use && objectInUse.isEmpty())
            objectInUse = fromWindows1252(QByteArrayView(reinterpret_cast<const char *>(item[1])));
    }
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *walk = vector;
    // Object names in messages come from the database, so they are Windows-1252 too.
    while (fb_interpret(buffer, sizeof buffer, &walk) > 0)
        lines << fromWindows1252(QByteArrayView(buffer, qstrlen(buffer)));
    // After an internal check the engine is lost for this program, whatever it was doing.
    if (codes.contains(isc_bug_check))
        lines.prepend(bugCheckText());
    IBError error(isc_sqlcode(vector), long(vector[1]), lines.join(QLatin1Char('\n')), codes);
    error.m_objectInUse = objectInUse;
    return error;
}

bool IBError::isEndedOnPurpose() const
{
    return hasCode({isc_att_shutdown, isc_shutdown});
}

void IBError::check(const long *status, const IBDatabase *database)
{
    if (!(status[0] == 1 && status[1] != 0))
        return;
    IBError error = fromStatus(status);
    if (database) {
        IBSQLMonitor::trace(database, TraceFlag::Error, error.message());
        auto *owner = const_cast<IBDatabase *>(database);
        // On a link that died the client may first answer for a handle it let go with it (a
        // transaction of the dead attachment), not for the link itself: asked, the attachment
        // tells.
        if (!error.isConnectionLost()
            && error.hasCode({isc_bad_trans_handle, isc_bad_db_handle, isc_bad_req_handle, isc_bad_stmt_handle})
            && owner->linkBroken())
            error.m_codes << isc_lost_db_connection;
        if (error.isConnectionLost())
            owner->dropLostConnection();
    }
    // The engine's own words stay in the trace above; the user reads these.
    if (const QString words = wordsForUser(error); !words.isEmpty())
        throw error.retold(words);
    throw error;
}

void IBError::raise(const QString &message)
{
    throw IBError(0, 0, message);
}

} // namespace orv
