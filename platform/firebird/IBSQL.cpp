/*
 * Runs one SQL statement through the client's object interface. Setting the text finds the
 * parameter names and empties their values; prepare sends the text and describes both messages;
 * execute binds the values and takes one of three paths: a cursor, one call that brings back an
 * output row, or a plain call. Rows land in the single output message m_out, which value reads
 * until the next fetch overwrites it. A statement belongs to the connection it was prepared on, so
 * a changed connection serial makes execute prepare again. The end of the transaction closes the
 * cursor.
 */
#include "platform/firebird/IBSQL.h"

#include "platform/firebird/ClientCallWatch.h"
#include "platform/firebird/EngineStatus.h"
#include "platform/firebird/IBDatabase.h"
#include "platform/firebird/IBError.h"
#include "platform/firebird/IBSQLMonitor.h"
#include "platform/firebird/IBTransaction.h"
#include "platform/firebird/SqlDescriptor.h"
#include "platform/firebird/SqlParamParser.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QScopeGuard>

#include <utility>

#include <firebird/Interface.h>

namespace orv {

IBSQL::IBSQL(QObject *owner)
    : QObject(owner)
    , m_status(std::make_unique<EngineStatus>())
    , m_in(std::make_unique<SqlDescriptor>())
    , m_out(std::make_unique<SqlDescriptor>())
{
}

// Closes the cursor before the statement it came from. letGo looks at the engine's status but
// raises nothing from it, which a destructor needs.
IBSQL::~IBSQL()
{
    close();
    freeHandle();
}

IBDatabase *IBSQL::database() const
{
    return m_database;
}

IBTransaction *IBSQL::transaction() const
{
    return m_transaction;
}

void IBSQL::setDatabase(IBDatabase *database)
{
    if (database == m_database)
        return;
    // Done while m_database is still the old one: onLiveConnection asks that database whether the
    // statement can be freed in the engine.
    unprepare();
    m_database = database;
    // As the components this layer replaces: a statement given a database and no
    // transaction takes the database's default one.
    if (m_database && !m_transaction)
        setTransaction(m_database->defaultTransaction());
}

void IBSQL::setTransaction(IBTransaction *transaction)
{
    if (transaction == m_transaction)
        return;
    // The cursor's end listener is registered with the old transaction, so the cursor must close
    // before the pointer changes. The statement stays prepared, being tied to the connection and
    // not to a transaction.
    close();
    m_transaction = transaction;
}

void IBSQL::setSql(const QString &text)
{
    unprepare();
    m_sql = text;
    if (m_paramCheck) {
        ParsedSql parsed = parseSqlParams(text);
        m_processedSql = parsed.text;
        m_paramNames = parsed.names;
    } else {
        m_processedSql = text;
        m_paramNames.clear();
    }
    // One null value for each entry of the name list, so setting the text again loses the values
    // set before.
    m_paramValues = QList<QVariant>(m_paramNames.size());
}

void IBSQL::setParamCheck(bool on)
{
    if (on == m_paramCheck)
        return;
    m_paramCheck = on;
    setSql(m_sql);
}

bool IBSQL::hasParam(const QString &name) const
{
    for (const QString &candidate : m_paramNames)
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant IBSQL::param(const QString &name) const
{
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_paramValues[i];
    return {};
}

void IBSQL::setParam(int index, const QVariant &value)
{
    if (index < 0 || index >= m_paramValues.size())
        IBError::raise(QStringLiteral("Parâmetro %1 inexistente.").arg(index));
    m_paramValues[index] = value;
}

void IBSQL::setParam(const QString &name, const QVariant &value)
{
    // A name can fill several positions: with the list A, B, A, setting A writes positions 0 and
    // 2, while param by name reads position 0.
    bool found = false;
    for (int i = 0; i < m_paramNames.size(); ++i) {
        if (m_paramNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            m_paramValues[i] = value;
            found = true;
        }
    }
    if (!found)
        IBError::raise(QStringLiteral("Parâmetro %1 inexistente.").arg(name));
}

void IBSQL::clearParams()
{
    m_paramValues = QList<QVariant>(m_paramNames.size());
}

// Both pointers are QPointers, so a database or transaction that was destroyed reads as null and
// is reported here as not assigned.
void IBSQL::checkReady() const
{
    if (!m_database)
        IBError::raise(QStringLiteral("Banco de dados não atribuído."));
    m_database->checkConnected();
    if (!m_transaction)
        IBError::raise(QStringLiteral("Transação não atribuída."));
    m_transaction->checkInTransaction();
}

void IBSQL::prepare()
{
    checkReady();
    if (m_prepared && m_statement)
        return;
    if (m_processedSql.trimmed().isEmpty())
        IBError::raise(QStringLiteral("Comando SQL vazio."));
    EngineStatus &status = *m_status;
    const QByteArray text = toWindows1252(m_processedSql);
    const ClientCallWatch::Call call(ClientCallWatch::What::Statement, m_database);
    m_statement = m_database->attachment()->prepare(
        status(), m_transaction->object(), unsigned(text.size()), text.constData(),
        unsigned(m_database->sqlDialect()), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    IBError::check(status.vector(), m_database);
    // Noted before the descriptions are asked for: if one fails, freeHandle needs this serial to
    // see that the statement is on a live connection and must be freed in the engine.
    m_preparedOn = m_database->connectionSerial();
    const auto describe = [&](Firebird::IMessageMetadata *metadata, SqlDescriptor &descriptor) {
        IBError::check(status.vector(), m_database);
        descriptor.describe(metadata);
        metadata->release();
    };
    // A statement that cannot be described is not kept half prepared.
    auto discard = qScopeGuard([this] { freeHandle(); });
    describe(m_statement->getOutputMetadata(status()), *m_out);
    m_out->bindOutput();
    describe(m_statement->getInputMetadata(status()), *m_in);
    discard.dismiss();
    m_prepared = true;
    // Drops the cached type of an earlier text, so statementType asks the engine about this one.
    m_type = StatementType::Unknown;
    IBSQLMonitor::trace(m_database, TraceFlag::QPrepare, m_sql, this);
}

bool IBSQL::onLiveConnection() const
{
    // A statement of an earlier connection, or of one whose link broke, died with it in the
    // engine: the client cannot free it there any more.
    return m_database && m_database->connected() && m_preparedOn == m_database->connectionSerial();
}

// Empties the slot first, so the object cannot be let go twice. A failure to end it is not raised;
// it decides whether release is still needed.
template <typename Object, typename End>
void IBSQL::letGo(Object *&slot, End end)
{
    Object *object = std::exchange(slot, nullptr);
    if (!object)
        return;
    // Ended on its live connection, the object is released with it. One of a closed or broken
    // connection, or one the engine would not end, is still the client's: released alone, or a
    // process that reconnects for weeks grows by it each time.
    if (onLiveConnection()) {
        EngineStatus &status = *m_status;
        end(object, status());
        if (!status.failed())
            return;
    }
    object->release();
}

void IBSQL::freeHandle()
{
    letGo(m_statement, [](Firebird::IStatement *statement, Firebird::CheckStatusWrapper *status) {
        statement->free(status);
    });
}

void IBSQL::unprepare()
{
    close();
    freeHandle();
    m_prepared = false;
    m_in = std::make_unique<SqlDescriptor>();
    m_out = std::make_unique<SqlDescriptor>();
}

void IBSQL::execQuery()
{
    execute(false);
}

void IBSQL::execSingleton()
{
    execute(true);
}

void IBSQL::execute(bool singleton)
{
    checkReady();
    const ClientCallWatch::Call call(ClientCallWatch::What::Statement, m_database);
    // After a reconnect the statement is gone in the engine though m_prepared is still true;
    // unprepare makes the prepare below start afresh.
    if (m_prepared && m_preparedOn != m_database->connectionSerial())
        unprepare();
    close();
    prepare();
    const StatementType type = statementType();
    // Values are bound on each execution, after prepare has described the input; the output was
    // bound once in prepare.
    m_in->bindInput(m_paramValues, m_database, m_transaction->handle());
    m_in->buildInputMessage();
    EngineStatus &status = *m_status;
    Firebird::ITransaction *transaction = m_transaction->object();
    IBSQLMonitor::trace(m_database, TraceFlag::QExecute, m_sql, this);
    const bool select = type == StatementType::Select || type == StatementType::SelectForUpdate;
    if (select && !singleton) {
        m_cursor = m_statement->openCursor(status(), transaction, m_in->metadata(), m_in->message(),
                                           m_out->metadata(), 0);
        IBError::check(status.vector(), m_database);
        m_open = true;
        m_eof = false;
        m_bof = true;
        m_hasRow = false;
        m_fetched = 0;
        // The transaction runs this before it commits or rolls back, so the cursor closes while
        // its transaction still exists. close removes the listener again.
        m_endListener = m_transaction->addEndListener([this] { close(); });
        if (m_goToFirst)
            next();
    } else if ((select || type == StatementType::ExecProcedure) && m_out->count() > 0) {
        // Reached by a singleton select and by what the engine reports as a procedure call with
        // output columns. The row comes back in the same call without a cursor, so m_open stays
        // false and next answers false.
        m_statement->execute(status(), transaction, m_in->metadata(), m_in->message(), m_out->metadata(),
                             m_out->message());
        // A singleton select that found nothing ends as a stream at its end.
        const bool none = select && status.failed() && status.vector()[1] == isc_stream_eof;
        if (!none)
            IBError::check(status.vector(), m_database);
        m_hasRow = !none;
        m_eof = none;
        m_bof = !none;
        m_fetched = none ? 0 : 1;
    } else {
        m_statement->execute(status(), transaction, m_in->metadata(), m_in->message(), nullptr, nullptr);
        IBError::check(status.vector(), m_database);
        m_hasRow = false;
    }
}

bool IBSQL::next()
{
    if (!m_open || m_eof)
        return false;
    EngineStatus &status = *m_status;
    const int result = [&] {
        const ClientCallWatch::Call call(ClientCallWatch::What::Statement, m_database);
        return m_cursor->fetchNext(status(), m_out->message());
    }();
    if (result == Firebird::IStatus::RESULT_NO_DATA) {
        m_eof = true;
        m_hasRow = false;
        return false;
    }
    IBError::check(status.vector(), m_database);
    if (IBSQLMonitor::hasListener())
        IBSQLMonitor::trace(m_database, TraceFlag::QFetch, m_sql, this);
    m_hasRow = true;
    // bof holds on the first row: the first fetch sees m_fetched 0 and gives true, the second sees
    // 1 and gives false.
    m_bof = m_fetched == 0;
    ++m_fetched;
    return true;
}

// Clearing m_open first makes a nested or second call skip the cursor. The flags then read as an
// empty result: eof true, no row.
void IBSQL::close()
{
    if (m_open) {
        m_open = false;
        if (m_transaction)
            m_transaction->removeEndListener(m_endListener);
        letGo(m_cursor, [](Firebird::IResultSet *cursor, Firebird::CheckStatusWrapper *status) { cursor->close(status); });
    }
    m_eof = true;
    m_hasRow = false;
}

int IBSQL::fieldCount() const
{
    return int(m_out->columns().size());
}

const QList<SqlColumn> &IBSQL::columns() const
{
    return m_out->columns();
}

int IBSQL::fieldIndex(const QString &name) const
{
    const QList<SqlColumn> &list = m_out->columns();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Without a current row, or with an index out of range, the answer is an invalid QVariant, which
// reads as null; an unknown name, by contrast, raises.
QVariant IBSQL::value(int index) const
{
    if (!m_hasRow || index < 0 || index >= fieldCount())
        return {};
    return m_out->value(index, m_database, m_transaction->handle());
}

QVariant IBSQL::value(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        IBError::raise(QStringLiteral("Campo %1 não encontrado.").arg(name));
    return value(index);
}

qsizetype IBSQL::packedRowSize()
{
    return m_out->packedSize(m_database, m_transaction->handle());
}

qsizetype IBSQL::packRow(char *row) const
{
    return m_out->pack(row);
}

qsizetype IBSQL::maxPackedRowSize() const
{
    return m_out->maxPackedSize();
}

QByteArray IBSQL::sqlInfo(char item)
{
    if (!m_prepared)
        prepare();
    const unsigned char items[] = {static_cast<unsigned char>(item)};
    // Zero filled and returned at full size: callers find the end of the answer from the length
    // bytes inside it.
    QByteArray buffer(16384, 0);
    EngineStatus &status = *m_status;
    m_statement->getInfo(status(), sizeof items, items, unsigned(buffer.size()),
                         reinterpret_cast<unsigned char *>(buffer.data()));
    IBError::check(status.vector(), m_database);
    return buffer;
}

StatementType IBSQL::statementType()
{
    if (m_type != StatementType::Unknown)
        return m_type;
    if (!m_prepared)
        prepare();
    // Known since the prepare, which fetched it with the statement's messages.
    EngineStatus &status = *m_status;
    const unsigned type = m_statement->getType(status());
    IBError::check(status.vector(), m_database);
    m_type = StatementType(type);
    return m_type;
}

QString IBSQL::plan()
{
    const QByteArray info = sqlInfo(isc_info_sql_get_plan);
    if (static_cast<unsigned char>(info[0]) != isc_info_sql_get_plan)
        return {};
    // The answer is the item byte, a two-byte length with the low byte first, then the text from
    // offset 3: length bytes 44 and 1 mean 300 characters.
    const short length = short(isc_vax_integer(info.constData() + 1, 2));
    return fromWindows1252(QByteArrayView(info.constData() + 3, length)).trimmed();
}

long long IBSQL::rowsAffected()
{
    const QByteArray info = sqlInfo(isc_info_sql_records);
    if (static_cast<unsigned char>(info[0]) != isc_info_sql_records)
        return 0;
    long long total = 0;
    // Skips the outer item and its length. Inside come clusters of the same form, so one with a
    // 4-byte count moves p by 7. Counts of other kinds, such as rows selected, are passed over.
    const char *p = info.constData() + 3;
    const char *end = info.constData() + 3 + isc_vax_integer(info.constData() + 1, 2);
    while (p < end && static_cast<unsigned char>(*p) != isc_info_end) {
        const int item = static_cast<unsigned char>(*p);
        const short length = short(isc_vax_integer(p + 1, 2));
        const long long count = isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(p + 3), length);
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count
            || item == isc_info_req_delete_count)
            total += count;
        p += 3 + length;
    }
    return total;
}

} // namespace orv
