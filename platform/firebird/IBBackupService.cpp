/*
 * Runs a backup through the engine's service manager. The calls go in order: attach(),
 * serviceStart(), nextLine() until eof(), detach(); they share one service handle, which is 0
 * while detached. Over TCP the caller's parameters log in; locally the lock folder's server is
 * reached as its administrator, and the line is checked before it is kept.
 */
#include "platform/firebird/IBBackupService.h"

#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/LocalServer.h"
#include "platform/firebird/LocalServerRefusal.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <ibase.h>

namespace orv {

namespace {

// Writes the code, a two-byte length with the low byte first, then the bytes: a value of 300 bytes
// has the length bytes 0x2c 0x01.
void appendSpbString(QByteArray &block, char code, const QByteArray &value)
{
    block.append(code);
    const auto length = static_cast<unsigned short>(value.size());
    block.append(char(length & 0xff));
    block.append(char(length >> 8));
    block.append(value);
}

} // namespace

IBBackupService::IBBackupService(QObject *owner)
    : QObject(owner)
{
    ensureFirebirdEnvironment();
}

IBBackupService::~IBBackupService()
{
    // An exception leaving a destructor would end the program, so a failed detach is dropped here.
    try {
        detach();
    } catch (const IBError &) {
    }
}

void IBBackupService::attach()
{
    if (active())
        return;
    if (m_protocol == Protocol::TCP) {
        attachTo(QFile::encodeName(m_serverName) + ":service_mgr", m_params);
        return;
    }
    LocalServer::reach([this](const LocalServer::Address &server) {
        const auto unencrypted = [&server] {
            return LocalServerRefusal::text(LocalServerRefusal::UnencryptedLine, {QString::number(server.port)});
        };
        try {
            attachTo("127.0.0.1/" + QByteArray::number(server.port) + ":service_mgr",
                     {QStringLiteral("user_name=") + QLatin1String(LocalServerFolder::administrator()),
                      QStringLiteral("password=") + QString::fromLatin1(server.password),
                      // The lock folder's server knows Srp alone: nothing else is offered to a listener.
                      QStringLiteral("auth_plugin_list=Srp"),
                      QStringLiteral("config=") + QString::fromLatin1(LocalServer::lineSettings())});
        } catch (const IBError &error) {
            // Only the refusal of an unencrypted line is told in this layer's own words; other
            // errors go on as they came.
            if (!error.isUnencryptedLine())
                throw;
            throw error.retold(unencrypted());
        }
        // The client library speaks the engine's older protocols unencrypted whatever it was
        // told: no request goes on a line another program answers.
        if (!LocalServer::linesAnsweredByItsServer(server)) {
            // The detach's own status is not checked: the refusal raised below is what the caller
            // must hear. With the handle at 0, active() is false again.
            ISC_STATUS_ARRAY status;
            isc_service_detach(status, &m_handle);
            m_handle = 0;
            IBError::raise(unencrypted());
        }
    });
}

// Turns "name=value" lines into a service parameter block and attaches with it. Names other than
// the four below are skipped without an error.
void IBBackupService::attachTo(const QByteArray &service, const QStringList &params)
{
    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Names may come in any case and with the database prefix: "ISC_DPB_USER_NAME=x" counts as
        // user_name. The split is at the first "=", so a value such as "a=b" stays whole.
        const QString name = line.left(eq).trimmed().toLower().remove(QStringLiteral("isc_dpb_"));
        const QByteArray value = toWindows1252(line.mid(eq + 1));
        if (name == QLatin1String("user_name"))
            spb.append(char(isc_spb_user_name)), spb.append(char(value.size())), spb.append(value);
        else if (name == QLatin1String("password"))
            spb.append(char(isc_spb_password)), spb.append(char(value.size())), spb.append(value);
        else if (name == QLatin1String("auth_plugin_list"))
            spb.append(char(isc_spb_auth_plugin_list)), spb.append(char(value.size())), spb.append(value);
        else if (name == QLatin1String("config"))
            spb.append(char(isc_spb_config)), spb.append(char(value.size())), spb.append(value);
    }
    ISC_STATUS_ARRAY status;
    isc_service_attach(status, static_cast<unsigned short>(service.size()), service.constData(),
                       &m_handle, static_cast<unsigned short>(spb.size()), spb.constData());
    IBError::check(status);
}

void IBBackupService::detach()
{
    if (!active())
        return;
    ISC_STATUS_ARRAY status;
    isc_service_detach(status, &m_handle);
    // Set to 0 before the check, so that even a failed detach leaves the object detached and the
    // destructor does not try again.
    m_handle = 0;
    IBError::check(status);
}

void IBBackupService::serviceStart()
{
    if (!active())
        IBError::raise(QStringLiteral("Serviço não conectado."));
    // The local server runs elsewhere: a name relative to this program's folder is made whole.
    const auto file = [this](const QString &name) {
        // Over TCP the name is a path on the server's machine and goes as it was given.
        return QFile::encodeName(m_protocol == Protocol::Local ? QFileInfo(name).absoluteFilePath() : name);
    };
    QByteArray request;
    request.append(char(isc_action_svc_backup));
    appendSpbString(request, isc_spb_dbname, file(m_databaseName));
    appendSpbString(request, isc_spb_bkp_file, file(m_backupFile));
    if (m_verbose)
        request.append(char(isc_spb_verbose));
    ISC_STATUS_ARRAY status;
    isc_service_start(status, &m_handle, nullptr, static_cast<unsigned short>(request.size()), request.constData());
    IBError::check(status);
    // Set only after a start that worked: until then nextLine() gives an empty text without asking
    // the server.
    m_eof = false;
}

QString IBBackupService::nextLine()
{
    if (m_eof || !active())
        return {};
    const char items[] = {isc_info_svc_line};
    char buffer[4096];
    ISC_STATUS_ARRAY status;
    isc_service_query(status, &m_handle, nullptr, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
    IBError::check(status);
    // The answer is the item's code, a two-byte length with the low byte first, then the text,
    // which is why the text begins at buffer + 3. An answer with another code ends the output.
    if (buffer[0] != isc_info_svc_line) {
        m_eof = true;
        return {};
    }
    const auto length = static_cast<unsigned short>(isc_vax_integer(buffer + 1, 2));
    // A line of no length ends the output too, so a caller's loop should test eof() and not the
    // text.
    if (length == 0) {
        m_eof = true;
        return {};
    }
    return fromWindows1252(QByteArrayView(buffer + 3, length));
}

} // namespace orv
