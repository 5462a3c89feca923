#include "platform/firebird/server/SecurityDatabase.h"

#include "platform/firebird/LocalServerFolder.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include <ibase.h>

namespace orv::localserver {

namespace {

QString engineWords(const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *walk = status;
    while (fb_interpret(buffer, sizeof buffer, &walk) > 0)
        lines << QString::fromLocal8Bit(buffer);
    return lines.join(u'\n');
}

bool failed(const ISC_STATUS *status, QString *why)
{
    if (!(status[0] == 1 && status[1] != 0))
        return false;
    *why = engineWords(status);
    return true;
}

} // namespace

bool makeSecurityDatabase(const QString &file, const QByteArray &password, QString *why)
{
    QFile::remove(file);
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
    const QByteArray create = "create database '" + QFile::encodeName(file) + "' default character set none";
    isc_dsql_execute_immediate(status, &database, &transaction, 0, create.constData(), 3, nullptr);
    if (failed(status, why))
        return false;
    // The engine keeps the administrator's password in the security database it is told of
    // (this one, by the root's configuration): the user manager makes its tables on first use.
    isc_start_transaction(status, &transaction, 1, &database, 0, nullptr);
    const QByteArray user = "create user " + LocalServerFolder::administrator() + " password '" + password + "' using plugin Srp";
    if (!failed(status, why))
        isc_dsql_execute_immediate(status, &database, &transaction, 0, user.constData(), 3, nullptr);
    bool ok = !failed(status, why);
    if (ok) {
        isc_commit_transaction(status, &transaction);
        ok = !failed(status, why);
    } else if (transaction) {
        ISC_STATUS_ARRAY ignored{};
        isc_rollback_transaction(ignored, &transaction);
    }
    ISC_STATUS_ARRAY detached{};
    isc_detach_database(detached, &database);
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return ok;
}

} // namespace orv::localserver
