#include "platform/firebird/IBDatabase.h"

#include "platform/firebird/ClientCallWatch.h"
#include "platform/firebird/CreateDatabaseClauses.h"
#include "platform/firebird/EngineStatus.h"
#include "platform/firebird/FirebirdEnvironment.h"
#include "platform/firebird/FileInUse.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQL.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/LocalServer.h"
#include "platform/firebird/LocalServerRefusal.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSysInfo>

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <utility>
#include <unistd.h>

static_assert(sizeof(FB_API_HANDLE) == sizeof(unsigned int));
static_assert(sizeof(ISC_STATUS) == sizeof(long));

namespace orv {

namespace {

struct DpbItem {
    const char *name;
    unsigned char code;
    bool numeric;
};

// The parameter lines this system writes, by name (with or without "isc_dpb_").
const DpbItem dpbItems[] = {
    {"user_name", isc_dpb_user_name, false},
    {"password", isc_dpb_password, false},
    {"lc_ctype", isc_dpb_lc_ctype, false},
    {"sql_role_name", isc_dpb_sql_role_name, false},
    {"num_buffers", isc_dpb_num_buffers, true},
    {"sql_dialect", isc_dpb_sql_dialect, true},
    {"connect_timeout", isc_dpb_connect_timeout, true},
    {"process_name", isc_dpb_process_name, false},
    {"process_id", isc_dpb_process_id, true},
    {"host_name", isc_dpb_host_name, false},
    {"force_write", isc_dpb_force_write, true},
};

// Whether the client library encrypts the attachment's line. Of the versions an attachment
// tells, the last is the library's own end's, written by itself after the listener's, at the
// item's end: ".../P15:C", ":C" when the line is encrypted. The library speaks the engine's
// older protocols unencrypted, whatever it was told to require. The listener's versions are
// its own to write: only a walk that ends where the item ends reads the library's text.
bool lineEncrypted(Firebird::IAttachment *attachment)
{
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[1024] = {};
    EngineStatus status;
    attachment->getInfo(status(), sizeof items, items, sizeof buffer, buffer);
    if (status.failed() || buffer[0] != isc_info_firebird_version)
        return false;
    // The item's length, the count of versions, each a byte of length and its text.
    const unsigned char *end = buffer + std::min<size_t>(3 + unsigned(isc_vax_integer(reinterpret_cast<char *>(buffer + 1), 2)), sizeof buffer);
    const unsigned char *at = buffer + 4;
    QByteArray last;
    for (unsigned version = 0; version < buffer[3] && at < end; ++version) {
        const unsigned length = *at++;
        if (length > unsigned(end - at))
            return false;
        last = QByteArray(reinterpret_cast<const char *>(at), length);
        at += length;
    }
    return at == end && last.mid(last.lastIndexOf('/') + 1).split(':').contains("C");   // "P15:C"
}

// Lets go of an attachment nothing else holds: detached, or, when the detach fails (a line
// already gone), released all the same.
void letGo(Firebird::IAttachment *attachment)
{
    EngineStatus status;
    attachment->detach(status());
    if (status.failed())
        attachment->release();
}

// An unreachable server would hold the caller for minutes (the client's own default).
constexpr int defaultConnectTimeout = 15;

void appendString(QByteArray &block, unsigned char code, const QByteArray &value)
{
    block.append(char(code));
    block.append(char(qMin<qsizetype>(value.size(), 255)));
    block.append(value.left(255));
}

QString createStatement(const QString &name, const QString &rest)
{
    return QStringLiteral("CREATE DATABASE '") + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("' ") + rest;
}

void appendNumber(QByteArray &block, unsigned char code, int value)
{
    block.append(char(code));
    block.append(char(4));
    for (int i = 0; i < 4; ++i)
        block.append(char((value >> (8 * i)) & 0xff));
}

// An office's server that did not answer, as the user reads it: the engine's words name the
// host in English and say nothing of what to check. "host/port:path" names a port too.
QString whyServerDidNotAnswer(const QString &databaseName)
{
    QString named = databaseName;   // a name of the URL form, whole
    if (!databaseName.contains(QLatin1String("://"))) {
        const QString server = databaseName.left(databaseName.indexOf(u':'));
        const qsizetype slash = server.indexOf(u'/');
        named = slash < 0 ? server : QStringLiteral("%1, porta %2,").arg(server.left(slash), server.mid(slash + 1));
    }
    return QStringLiteral("O servidor de banco de dados %1 não respondeu. Confira o nome do servidor e se o Firebird está em "
                          "funcionamento nele, e tente novamente.")
        .arg(named);
}

} // namespace

IBDatabase::IBDatabase(QObject *owner)
    : QObject(owner)
{
    ensureFirebirdEnvironment();
}

IBDatabase::~IBDatabase()
{
    try {
        close();
    } catch (const IBError &) {
        // A connection lost on the way out cannot be reported to anyone.
    }
    for (IBTransaction *transaction : std::as_const(m_transactions))
        transaction->databaseDestroyed(this);
}

void IBDatabase::setDatabaseName(const QString &name)
{
    if (connected() && name != m_databaseName)
        IBError::raise(QStringLiteral("Não é possível alterar o nome de um banco de dados conectado."));
    m_databaseName = name;
}

IBTransaction *IBDatabase::defaultTransaction() const
{
    return m_defaultTransaction;
}

void IBDatabase::setDefaultTransaction(IBTransaction *transaction)
{
    m_defaultTransaction = transaction;
    if (transaction && !m_transactions.contains(transaction))
        addTransaction(transaction);
}

QByteArray IBDatabase::buildDpb(const QByteArray *serverPassword) const
{
    QByteArray block;
    block.append(char(isc_dpb_version1));
    QList<unsigned char> given;
    if (serverPassword) {
        appendString(block, isc_dpb_user_name, LocalServerFolder::administrator());
        appendString(block, isc_dpb_password, *serverPassword);
        // The lock folder's server knows Srp alone: nothing else is offered to a listener.
        appendString(block, isc_dpb_auth_plugin_list, QByteArrayLiteral("Srp"));
        appendString(block, isc_dpb_config, LocalServer::lineSettings());
        given << isc_dpb_user_name << isc_dpb_password;
    }
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        QString name = (eq < 0 ? line : line.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        if (name.startsWith(QLatin1String("isc_dpb_")))
            name = name.mid(8);
        for (const DpbItem &item : dpbItems) {
            if (name != QLatin1String(item.name) || (serverPassword && given.contains(item.code)))
                continue;
            if (item.numeric)
                appendNumber(block, item.code, value.trimmed().toInt());
            else
                appendString(block, item.code, toWindows1252(value));
            given << item.code;
        }
    }
    if (!given.contains(isc_dpb_sql_dialect))
        appendNumber(block, isc_dpb_sql_dialect, m_sqlDialect);
    if (!given.contains(isc_dpb_connect_timeout))
        appendNumber(block, isc_dpb_connect_timeout, defaultConnectTimeout);
    // Who is attached: the engine records these in MON$ATTACHMENTS, where an embedded
    // attachment would otherwise show no process and no computer.
    if (!given.contains(isc_dpb_process_name))
        appendString(block, isc_dpb_process_name, QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
    if (!given.contains(isc_dpb_process_id))
        appendNumber(block, isc_dpb_process_id, int(::getpid()));
    if (!given.contains(isc_dpb_host_name))
        appendString(block, isc_dpb_host_name, toWindows1252(QSysInfo::machineHostName()));
    return block;
}

void IBDatabase::open()
{
    if (connected())
        return;
    const ClientCallWatch::Call call(ClientCallWatch::What::Attach, this);
    Firebird::IAttachment *attachment = nullptr;
    if (LocalServer::isLocalDatabase(m_databaseName)) {
        attachment = reachLocalFile([this](const LocalServer::Address &server) {
            return attach(LocalServer::remoteName(server, m_databaseName), buildDpb(&server.password));
        });
    } else {
        try {
            attachment = attach(m_databaseName, buildDpb());
        } catch (const IBError &error) {
            if (error.isNoAnswer())
                throw error.retold(whyServerDidNotAnswer(m_databaseName));
            throw;
        }
    }
    adoptAttachment(attachment);
    m_connectionLost = false;
    ++m_connectionSerial;
    IBSQLMonitor::trace(this, TraceFlag::Connect, QStringLiteral("Connect to ") + m_databaseName, this);
}

Firebird::IAttachment *IBDatabase::reachLocalFile(const std::function<Firebird::IAttachment *(const LocalServerFolder::Address &)> &call)
{
    Firebird::IAttachment *attachment = nullptr;
    try {
        LocalServer::reach([&](const LocalServer::Address &server) {
            ClientCallWatch::reaching(server.port);
            const QString unencrypted = LocalServerRefusal::text(LocalServerRefusal::UnencryptedLine, {QString::number(server.port)});
            try {
                attachment = call(server);
            } catch (const IBError &error) {
                if (error.isUnencryptedLine())
                    throw error.retold(unencrypted);
                if (!error.isOpenInAnotherEngine())
                    throw;
                IBError::raise(FileInUse::told(QFileInfo(m_databaseName).absoluteFilePath()));
            }
            // Nothing more is said on a line another program could read: that program has had
            // the attachment's name and user, as any listener has before encryption is agreed.
            if (!lineEncrypted(attachment)) {
                letGo(std::exchange(attachment, nullptr));
                IBError::raise(unencrypted);
            }
        });
    } catch (const IBError &error) {
        // Nobody answered at the lock folder's server, looked for again as often as it helps.
        if (error.isNoAnswer())
            throw error.retold(LocalServer::whyNoAnswer());
        throw;
    }
    return attachment;
}

Firebird::IAttachment *IBDatabase::attach(const QString &name, const QByteArray &dpb, Reach reach)
{
    const QByteArray encoded = QFile::encodeName(name);
    EngineStatus status;
    Firebird::IProvider *provider = EngineStatus::master()->getDispatcher();
    const auto block = reinterpret_cast<const unsigned char *>(dpb.constData());
    Firebird::IAttachment *attachment = reach == Reach::Create
                                            ? provider->createDatabase(status(), encoded.constData(), unsigned(dpb.size()), block)
                                            : provider->attachDatabase(status(), encoded.constData(), unsigned(dpb.size()), block);
    provider->release();
    if (status.failed()) {
        const IBError error = IBError::fromStatus(status.vector());
        IBSQLMonitor::trace(this, TraceFlag::Error, error.message());
        throw error;
    }
    return attachment;
}

void IBDatabase::adoptAttachment(Firebird::IAttachment *attachment)
{
    // The classic handle owns the attachment from here: detaching through it releases it.
    ISC_STATUS_ARRAY status;
    if (fb_get_database_handle(status, &m_handle, attachment)) {
        letGo(attachment);
        IBError::check(status, this);
    }
    m_attachment = attachment;
}

void IBDatabase::endTransactions()
{
    // A connection leaves nothing open: each active transaction ends by its default action,
    // a retaining action becoming its plain counterpart.
    for (IBTransaction *transaction : std::as_const(m_transactions))
        if (transaction->inTransaction())
            transaction->endByDefaultAction();
}

void IBDatabase::close()
{
    // Closed as asked, whatever happens on the way: a link that breaks while the work is
    // ended leaves the database dropped, not waiting to attach again; what was lost is
    // still reported.
    const auto closedOnPurpose = qScopeGuard([this] { m_connectionLost = false; });
    if (!connected())
        return;
    endTransactions();
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &m_handle);
    if (status[0] == 1 && status[1] != 0)
        m_handle = 0;  // the attachment is gone either way
    try {
        IBError::check(status, this);
    } catch (const IBError &error) {
        // Nothing was pending: a link already gone leaves nothing to detach from.
        if (!error.isConnectionLost())
            throw;
    }
    IBSQLMonitor::trace(this, TraceFlag::Connect, QStringLiteral("Disconnect from ") + m_databaseName, this);
}

void IBDatabase::dropLostConnection()
{
    if (!connected())
        return;
    // Zero first: statements closing with their transactions must not call a dead link.
    isc_db_handle handle = m_handle;
    m_handle = 0;
    m_lostWork = std::any_of(m_transactions.cbegin(), m_transactions.cend(),
                             [](const IBTransaction *t) { return t->inTransaction(); });
    for (IBTransaction *transaction : std::as_const(m_transactions))
        transaction->dropLostConnection();
    ISC_STATUS_ARRAY status;
    isc_detach_database(status, &handle);   // fails on the dead link; the client lets go of it
    m_connectionLost = true;
    IBSQLMonitor::trace(this, TraceFlag::Connect, QStringLiteral("Connection lost to ") + m_databaseName, this);
}

bool IBDatabase::linkBroken() const
{
    if (!connected() || !m_attachment)
        return false;
    EngineStatus status;
    m_attachment->ping(status());
    return status.failed() && !IBError::fromStatus(status.vector()).isEndedOnPurpose();
}

void IBDatabase::reattachIfLost()
{
    if (m_connectionLost && !connected())
        open();
}

void IBDatabase::createDatabase()
{
    if (connected())
        IBError::raise(QStringLiteral("O banco de dados já está conectado."));
    const QString rest = m_params.join(QLatin1Char(' '));
    Firebird::IAttachment *attachment = nullptr;
    if (LocalServer::isLocalDatabase(m_databaseName)) {
        attachment = reachLocalFile([&](const LocalServer::Address &server) { return createLocalFile(server, rest); });
    } else {
        const QByteArray sql = toWindows1252(createStatement(m_databaseName, rest));
        EngineStatus status;
        Firebird::IUtil *util = EngineStatus::master()->getUtilInterface();
        FB_BOOLEAN isCreate = FB_FALSE;
        attachment = util->executeCreateDatabase(status(), unsigned(sql.size()), sql.constData(),
                                                 static_cast<unsigned>(m_sqlDialect), &isCreate);
        IBError::check(status.vector(), this);
    }
    adoptAttachment(attachment);
    ++m_connectionSerial;
    IBSQLMonitor::trace(this, TraceFlag::Connect, QStringLiteral("Create ") + m_databaseName, this);
}

Firebird::IAttachment *IBDatabase::createLocalFile(const LocalServer::Address &server, const QString &rest)
{
    // Made with a parameters block, which carries the line's settings as a statement cannot
    // (the client library's own CREATE DATABASE runs the same two steps, with the client's).
    const CreateDatabaseClauses clauses(rest);
    QByteArray dpb = buildDpb(&server.password);
    if (clauses.pageSize() > 0)
        appendNumber(dpb, isc_dpb_page_size, clauses.pageSize());
    if (!clauses.characterSet().isEmpty())
        appendString(dpb, isc_dpb_set_db_charset, clauses.characterSet());
    const QString name = LocalServer::remoteName(server, m_databaseName);
    Firebird::IAttachment *attachment = attach(name, dpb, Reach::Create);
    if (!clauses.saysMore())
        return attachment;
    // The clauses the block cannot say, said by the statement to the new database.
    const QByteArray sql = toWindows1252(createStatement(name, LocalServer::createClause(server, rest)));
    EngineStatus status;
    attachment->execute(status(), nullptr, unsigned(sql.size()), sql.constData(), unsigned(m_sqlDialect), nullptr, nullptr,
                        nullptr, nullptr);
    if (!status.failed())
        return attachment;
    const IBError error = IBError::fromStatus(status.vector());
    EngineStatus dropped;
    attachment->dropDatabase(dropped());
    if (dropped.failed())
        attachment->release();
    throw error;
}

void IBDatabase::dropDatabase()
{
    checkConnected();
    endTransactions();
    ISC_STATUS_ARRAY status;
    isc_drop_database(status, &m_handle);
    IBError::check(status, this);
    m_handle = 0;
}

void IBDatabase::checkConnected() const
{
    if (!connected())
        IBError::raise(QStringLiteral("Banco de dados não conectado."));
}

int IBDatabase::findTransaction(const QString &name) const
{
    for (int i = 0; i < m_transactions.size(); ++i)
        if (m_transactions[i]->objectName() == name)
            return i;
    return -1;
}

int IBDatabase::addTransaction(IBTransaction *transaction)
{
    const qsizetype index = m_transactions.indexOf(transaction);
    if (index >= 0)
        return int(index);
    m_transactions.append(transaction);
    return int(m_transactions.size() - 1);
}

void IBDatabase::removeTransaction(IBTransaction *transaction)
{
    m_transactions.removeAll(transaction);
    if (m_defaultTransaction == transaction)
        m_defaultTransaction = nullptr;
}

long long IBDatabase::infoValue(int item) const
{
    checkConnected();
    const char items[] = {char(item), char(isc_info_end)};
    char buffer[256];
    ISC_STATUS_ARRAY status;
    isc_database_info(status, const_cast<isc_db_handle *>(&m_handle), sizeof items, items,
                      sizeof buffer, buffer);
    IBError::check(status, this);
    if (static_cast<unsigned char>(buffer[0]) != item)
        return 0;
    const short length = short(isc_vax_integer(buffer + 1, 2));
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(buffer + 3), length);
}

long long IBDatabase::currentMemory() const { return infoValue(isc_info_current_memory); }
long long IBDatabase::numBuffers() const { return infoValue(isc_info_num_buffers); }
long long IBDatabase::reads() const { return infoValue(isc_info_reads); }
long long IBDatabase::writes() const { return infoValue(isc_info_writes); }
long long IBDatabase::attachmentId() const { return infoValue(isc_info_attachment_id); }

QStringList IBDatabase::userNames() const
{
    // The engine's information item lists only this attachment nowadays; the monitoring
    // table lists them all.
    checkConnected();
    auto *self = const_cast<IBDatabase *>(this);
    IBTransaction reader;
    reader.setDefaultDatabase(self);
    reader.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    reader.startTransaction();
    IBSQL query;
    query.setDatabase(self);
    query.setTransaction(&reader);
    query.setSql(QStringLiteral("select MON$USER from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 order by MON$ATTACHMENT_ID"));
    query.execQuery();
    QStringList names;
    for (; !query.eof(); query.next())
        names << query.value(0).toString().trimmed();
    query.close();
    reader.commit();
    return names;
}

} // namespace orv
