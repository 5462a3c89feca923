#include "platform/firebird/server/SecurityDatabase.h"

#include "platform/firebird/LocalServerFolder.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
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

// Runs the statement in a transaction of its own on the database, committed.
bool run(isc_db_handle &database, const QByteArray &statement, QString *why)
{
    ISC_STATUS_ARRAY status{};
    isc_tr_handle transaction = 0;
    isc_start_transaction(status, &transaction, 1, &database, 0, nullptr);
    if (!failed(status, why))
        isc_dsql_execute_immediate(status, &database, &transaction, 0, statement.constData(), 3, nullptr);
    bool ok = !failed(status, why);
    if (ok) {
        isc_commit_transaction(status, &transaction);
        ok = !failed(status, why);
    } else if (transaction) {
        ISC_STATUS_ARRAY ignored{};
        isc_rollback_transaction(ignored, &transaction);
    }
    return ok;
}

// The engine keeps the administrator's password in the security database it is told of (this
// one, by the root's configuration): the user manager makes its tables on first use.
bool setPassword(isc_db_handle &database, const QByteArray &password, bool created, QString *why)
{
    const QByteArray user = (created ? "create user " : "alter user ") + LocalServerFolder::administrator() + " password '"
                            + password + "' using plugin Srp";
    return run(database, user, why);
}

// A new database holding the administrator. It lives as long as its server, and a server
// killed takes it along (the next start makes a new one): no write of it waits for the disk.
bool create(const QByteArray &file, const QByteArray &password, QString *why)
{
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    const char parameters[] = {isc_dpb_version1, isc_dpb_force_write, 1, 0, isc_dpb_sql_dialect, 1, 3};
    isc_create_database(status, 0, file.constData(), &database, short(sizeof parameters), parameters, 0);
    if (failed(status, why))
        return false;
    const bool ok = setPassword(database, password, true, why);
    ISC_STATUS_ARRAY detached{};
    isc_detach_database(detached, &database);
    return ok;
}

// The template's copy, the administrator's password changed.
bool copy(const QString &from, const QByteArray &file, const QByteArray &password, QString *why)
{
    QFile::remove(QFile::decodeName(file));
    if (!QFile::copy(from, QFile::decodeName(file))) {
        *why = QStringLiteral("Não foi possível copiar %1.").arg(from);
        return false;
    }
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    const char parameters[] = {isc_dpb_version1};
    isc_attach_database(status, 0, file.constData(), &database, short(sizeof parameters), parameters);
    if (failed(status, why))
        return false;
    const bool ok = setPassword(database, password, false, why);
    ISC_STATUS_ARRAY detached{};
    isc_detach_database(detached, &database);
    return ok;
}

} // namespace

bool makeSecurityDatabase(const QString &file, const QByteArray &password, QString *why)
{
    // Making a database costs the engine seconds on a busy machine; a copy of one made at an
    // earlier start, its password changed, costs a fraction. No server ever opens the template.
    const QString made = QFileInfo(file).absolutePath() + QStringLiteral("/security3.template.fdb");
    const QByteArray name = QFile::encodeName(file);
    bool ok = QFile::exists(made) && copy(made, name, password, why);
    if (!ok) {
        QFile::remove(made);
        QFile::remove(file);
        ok = create(name, password, why) && QFile::copy(file, made);
    }
    fb_shutdown(0, fb_shutrsn_app_stopped);
    return ok;
}

} // namespace orv::localserver
