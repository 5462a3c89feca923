/*
 * Splits a script into statements and carries them out in order against one database connection.
 * Tool commands change the state of the run or start a nested run; CONNECT, CREATE DATABASE and
 * DROP DATABASE act on the connection itself; other SQL is first prepared on an internal
 * transaction to learn its type and then sent to the select, DML, DDL or commit and rollback path.
 * The query and DDL statements work on transactions that outlive the run, whereas the statement
 * objects and the internal transaction are freed at its end. Results leave through OnISQLEvent and
 * the statistics list, failures as EISQLException.
 */
#include "CmIBSQLObj.h"

#include "ISQLException.h"
#include "ISQLParser.h"
#include "ISQLSettings.h"
#include "Windows1252.h"

#include "IBDataSet.h"
#include "IBDatabase.h"
#include "IBError.h"
#include "IBSQL.h"
#include "IBTransaction.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

using orv::IBDatabase;
using orv::IBError;
using orv::IBSQL;
using orv::IBTransaction;
using orv::ISQLParser;
using orv::StatementType;

namespace {

const QStringList transactionParams{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                    QStringLiteral("nowait")};
const QString notAvailablePlan = QStringLiteral("Plan could not be retreived");

// The two specific exception classes are tried first because they hand over their own message;
// what() is only the fallback and is read as UTF-8.
QString errorText(const std::exception &e)
{
    if (const auto *ib = dynamic_cast<const IBError *>(&e))
        return ib->message();
    if (const auto *isql = dynamic_cast<const EISQLException *>(&e))
        return isql->Message();
    return QString::fromUtf8(e.what());
}

// Runs a step and turns any failure (but a runner failure of a nested script) into the
// runner's failure of the given kind.
template<typename Step>
void guarded(int kind, const QString &data, Step step, int code = EISQLException::CodeOther)
{
    // The kind tells the caller which stage failed, and data carries the statement, name or file
    // concerned. An EISQLException raised inside the step already has both, so it passes through
    // unchanged.
    try {
        step();
    } catch (const EISQLException &) {
        throw;
    } catch (const std::exception &e) {
        throw EISQLException(kind, errorText(e), data, code);
    }
}

// 3723045 ms with '.' gives 01:02:03.0045: the last group is whole milliseconds padded to four
// digits.
QString elapsed(long long ms, char lastSeparator)
{
    return QString::asprintf("%.2d:%.2d:%.2d%c%.4d", int(ms / 3600000), int(ms / 60000 % 60), int(ms / 1000 % 60),
                             lastSeparator, int(ms % 1000));
}

} // namespace

// Measurements of the statement run last: each measured statement overwrites the ones before it,
// and appendStatistics prints what is left at the end of the run. The clock is shared between
// before, which starts it, and the run methods, which read it.
struct TCmIBSQLObj::Figures
{
    long long prepareMs = 0;
    long long executeMs = 0;
    long long startingMemory = 0;
    long long currentMemory = 0;
    long long buffers = 0;
    long long reads = 0;
    long long writes = 0;
    QString plan;
    long long records = 0;
    QElapsedTimer clock;
};

TCmIBSQLObj::TCmIBSQLObj(QObject *owner)
    : QObject(owner)
    , m_figures(std::make_unique<Figures>())
{
    // Constructing a runner puts the current settings back to their defaults, so settings meant
    // for a run have to be made after construction and before Run, which copies them.
    orv::ISQLSettings::current() = orv::ISQLSettings();
}

TCmIBSQLObj::~TCmIBSQLObj()
{
    freeObjects();
}

bool TCmIBSQLObj::ParseScript(const QStringList &script, QStringList &statements, const QString &terminator)
{
    return ISQLParser::parseScript(script, statements, terminator);
}

// Takes its settings once at the start, so a change to them while the script runs does not affect
// it. The first failing statement ends the run by exception; what earlier statements did is not
// undone here.
void TCmIBSQLObj::Run()
{
    const orv::ISQLSettings settings = orv::ISQLSettings::current();
    m_characterSet = settings.characterSet;
    m_dialect = settings.dialect;
    m_databaseName.clear();
    *m_figures = Figures();

    QStringList statements;
    if (!ISQLParser::parseScript(m_query, statements, settings.terminator))
        throw EISQLException(EISQLException::ekParse, QStringLiteral("Unable to parse script"));
    // One less than the number of parsed entries: a list of three gives 2, and an empty one gives
    // -1.
    m_statementCount = int(statements.size()) - 1;

    // The internal transaction and the statements belong to this run only.
    const auto cleanup = qScopeGuard([this] { freeObjects(); });

    // Without a connection no statement objects are made. The script may still begin with CONNECT
    // or CREATE DATABASE, which create them; ordinary SQL before that fails in executeSql.
    if (m_database && m_database->connected()) {
        guarded(EISQLException::ekSetup, QString(), [&] {
            m_ddlTransaction = m_database->transaction(m_ddlTransIDX);
            IBTransaction *query = queryTransaction(m_database->transaction(m_defaultTransIDX));
            // Raised as IBError so that guarded reports it under ekSetup like other setup
            // failures.
            if (!query)
                IBError::raise(QStringLiteral("O banco de dados não tem transação no índice %1 (DefaultTransIDX).")
                                   .arg(m_defaultTransIDX));
            createObjects(query);
        });
    }

    for (const QString &statement : std::as_const(statements)) {
        if (OnQueryProgress)
            OnQueryProgress(this);
        // Keeps the windows painted during a long script.
        QCoreApplication::processEvents();
        executeStatement(statement);
    }

    // Reached only when every statement succeeded, so a failed run adds no statistics. Once
    // freeObjects has completed here, the call made by the scope guard finds only null pointers
    // and does nothing.
    guarded(EISQLException::ekFinish, QString(), [&] {
        appendStatistics();
        freeObjects();
    });
}

// Makes the three statement objects of a run. m_ddlTransaction must be set before the call, since
// the DDL statement is bound to it here, and m_internal has to exist before the classifier is
// bound. Freeing first lets a reconnect in mid-script call this again without leaking the previous
// set.
void TCmIBSQLObj::createObjects(IBTransaction *queryTransaction)
{
    freeObjects();
    m_internal = newTransaction();
    const auto statement = [&](IBTransaction *transaction) {
        auto *sql = new IBSQL(this);
        // The text goes to the engine as written: names with a colon, as procedure bodies use
        // them, are not to be taken for parameters.
        sql->setParamCheck(false);
        sql->setDatabase(m_database);
        sql->setTransaction(transaction);
        return sql;
    };
    m_queryStatement = statement(queryTransaction);
    m_ddlStatement = statement(m_ddlTransaction);
    m_classifier = statement(m_internal);
}

// Can be called repeatedly, because every pointer is null afterwards. The statements go before the
// internal transaction that the classifier uses, and that transaction is ended and detached from
// the database before it is deleted. m_ddlTransaction is left alone: it is one of the database's
// transactions and may still hold uncommitted work.
void TCmIBSQLObj::freeObjects()
{
    delete m_queryStatement;
    delete m_ddlStatement;
    delete m_classifier;
    m_queryStatement = m_ddlStatement = m_classifier = nullptr;
    if (m_internal) {
        if (m_internal->active())
            m_internal->rollback();
        m_internal->setDefaultDatabase(nullptr);
        delete m_internal;
        m_internal = nullptr;
    }
}

IBTransaction *TCmIBSQLObj::newTransaction()
{
    auto *transaction = new IBTransaction(this);
    transaction->setParams(transactionParams);
    transaction->setDefaultDatabase(m_database);
    return transaction;
}

// Tool commands are finished inside the switch and return; only Command::Sql goes on to the tests
// below it.
void TCmIBSQLObj::executeStatement(const QString &statement)
{
    const ISQLParser::ToolCommand command = ISQLParser::classify(statement);
    switch (command.command) {
    case ISQLParser::Command::Ignored:
        return;
    case ISQLParser::Command::Input:
        runInput(command.argument);
        return;
    case ISQLParser::Command::SetNames:
        // Only remembered here; connectTo uses it, so an open connection keeps its character set.
        m_characterSet = command.argument;
        return;
    case ISQLParser::Command::SetDialect:
        setDialect(command.dialect);
        return;
    case ISQLParser::Command::SetAutoDDL:
        m_autoDDL = command.on;
        event(8, 15, command.on);
        return;
    case ISQLParser::Command::Sql:
        break;
    }

    // The upper-case copy serves the prefix tests alone. The original text is passed on, so quoted
    // names and literals keep their case.
    const QString upper = statement.trimmed().toUpper();
    if (upper.startsWith(QLatin1String("DROP DATABASE"))) {
        guarded(EISQLException::ekDDL, statement, [&] {
            if (!m_database)
                IBError::raise(QStringLiteral("No active connection"));
            // Read before the drop because the event afterwards still needs it.
            const QString name = m_database->databaseName();
            m_database->dropDatabase();
            event(0, 7, name);
        });
    } else if (upper.startsWith(QLatin1String("CREATE DATABASE")) || upper.startsWith(QLatin1String("CREATE SCHEMA"))) {
        createDatabase(statement);
    } else if (upper.startsWith(QLatin1String("CONNECT"))) {
        connectTo(statement);
    } else {
        executeSql(statement);
    }
}

// Prepares the text twice at most: once on the classifier, which is never executed, and again on
// the object that runs it. m_queryStatement receives the text here, and runSelect, runDml and
// runDdl rely on finding it there.
void TCmIBSQLObj::executeSql(const QString &statement)
{
    if (!m_queryStatement)
        throw EISQLException(EISQLException::ekPrepare, QStringLiteral("No active connection"), statement);

    // The engine itself tells what kind of statement this is, on a transaction of its own.
    StatementType type = StatementType::Unknown;
    m_queryStatement->close();
    m_queryStatement->setSql(statement);
    m_classifier->setSql(statement);
    try {
        // A transaction left active by an earlier failure is ended first, so each classification
        // starts on a fresh one.
        if (m_internal->active())
            m_internal->commit();
        m_internal->startTransaction();
        m_classifier->prepare();
        type = m_classifier->statementType();
        m_classifier->close();
    } catch (const std::exception &e) {
        // The message is copied before the cleanup, whose own failures are swallowed so that the
        // error of the prepare is the one reported.
        const QString message = errorText(e);
        try {
            if (m_internal->active())
                m_internal->commit();
            m_classifier->close();
        } catch (const std::exception &) {
        }
        throw EISQLException(EISQLException::ekPrepare, message, statement);
    }
    guarded(EISQLException::ekPrepare, statement, [&] {
        // The classifier lets go of its prepared statement before its transaction ends, so nothing
        // of the classification is still held while the statement itself runs.
        m_classifier->unprepare();
        m_internal->commit();
    });

    switch (type) {
    case StatementType::Select:
    case StatementType::ExecProcedure:
    case StatementType::SelectForUpdate:
        runSelect(statement);
        break;
    case StatementType::Insert:
    case StatementType::Update:
    case StatementType::Delete:
        runDml(statement);
        break;
    case StatementType::DDL:
    case StatementType::SetGenerator:
        runDdl(statement);
        break;
    case StatementType::Commit:
        endTransactions(statement, true);
        break;
    case StatementType::Rollback:
        endTransactions(statement, false);
        break;
    // Types without a case above end here, classified but not executed.
    default:
        break;
    }
}

IBTransaction *TCmIBSQLObj::queryTransaction(IBTransaction *fallback) const
{
    // A dataset's transaction serves as the default one.
    return m_dataset && m_dataset->transaction() ? m_dataset->transaction() : fallback;
}

// Also serves procedures. With a dataset the rows stay open in it for the caller; without one the
// statement is executed, measured and closed. The transaction is started when needed and left
// active, so a later COMMIT, ROLLBACK or the caller ends it.
void TCmIBSQLObj::runSelect(const QString &statement)
{
    try {
        IBTransaction *transaction = m_queryStatement->transaction();
        if (!transaction->active())
            transaction->startTransaction();
        before();
        if (m_dataset) {
            m_dataset->close();
            m_dataset->setSelectSQL(statement);
            m_dataset->prepare();
            // restart answers the time since before() and sets the clock to zero. With 40 ms of
            // preparing and 200 ms of opening, prepareMs becomes 40 and executeMs 200, not 240.
            m_figures->prepareMs = m_figures->clock.restart();
            m_dataset->open();
            m_figures->executeMs = m_figures->clock.elapsed();
            after(&m_dataset->selectStatement(), m_dataset->recordCount());
            return;
        }
        m_queryStatement->prepare();
        m_figures->prepareMs = m_figures->clock.restart();
        m_queryStatement->execQuery();
        m_figures->executeMs = m_figures->clock.elapsed();
        after(m_queryStatement, m_queryStatement->recordCount());
        m_queryStatement->close();
    } catch (const std::exception &e) {
        m_queryStatement->close();
        throw EISQLException(EISQLException::ekSelect, errorText(e), statement);
    }
}

void TCmIBSQLObj::runDml(const QString &statement)
{
    long long rows = 0;
    try {
        // Looked up again for every statement, because the dataset may have been given another
        // transaction since the object was created.
        m_queryStatement->setTransaction(queryTransaction(m_queryStatement->transaction()));
        IBTransaction *transaction = m_queryStatement->transaction();
        if (!transaction->active())
            transaction->startTransaction();
        before();
        m_queryStatement->prepare();
        m_figures->prepareMs = m_figures->clock.restart();
        m_queryStatement->execQuery();
        m_figures->executeMs = m_figures->clock.elapsed();
        rows = m_queryStatement->rowsAffected();
        after(m_queryStatement, rows);
    } catch (const std::exception &e) {
        m_queryStatement->close();
        throw EISQLException(EISQLException::ekDML, errorText(e), statement);
    }
    // Sent outside the try block, so an exception from the event handler is not reported as a
    // failure of the statement.
    event(7, 8, rows);
    m_queryStatement->close();
}

// Uses its own statement and transaction, so committing DDL does not commit pending changes of the
// query transaction, provided the two are different transactions.
void TCmIBSQLObj::runDdl(const QString &statement)
{
    try {
        if (!m_ddlTransaction)
            IBError::raise(QStringLiteral("No active connection"));
        m_ddlStatement->close();
        m_ddlStatement->setSql(m_queryStatement->sql());
        if (!m_ddlTransaction->active())
            m_ddlTransaction->startTransaction();
        m_ddlStatement->prepare();
        m_ddlStatement->execQuery();
        // With AutoDDL off the transaction stays active and gathers further DDL until a COMMIT or
        // ROLLBACK statement ends it.
        if (m_autoDDL)
            m_ddlTransaction->commit();
        int ev = 0, sub = 0;
        ISQLParser::ddlEvent(statement, ev, sub);
        event(ev, sub, m_databaseName);
        m_ddlStatement->close();
    } catch (const std::exception &e) {
        const QString message = errorText(e);
        // Rolls back only under AutoDDL, where the transaction holds just this statement's work.
        // Otherwise earlier DDL may be waiting in it, and the decision stays with the script.
        // Errors of the cleanup are dropped in favour of the first one.
        try {
            m_ddlStatement->close();
            if (m_autoDDL && m_ddlTransaction && m_ddlTransaction->active())
                m_ddlTransaction->rollback();
        } catch (const std::exception &) {
        }
        throw EISQLException(EISQLException::ekDDL, message, statement);
    }
}

void TCmIBSQLObj::endTransactions(const QString &statement, bool commit)
{
    guarded(commit ? EISQLException::ekCommit : EISQLException::ekRollback, statement, [&] {
        m_queryStatement->setTransaction(queryTransaction(m_queryStatement->transaction()));
        // Both transactions are ended. If they are the same object, the second turn finds it
        // inactive and skips it.
        for (IBTransaction *transaction : {m_queryStatement->transaction(), m_ddlTransaction}) {
            if (transaction && transaction->active())
                commit ? transaction->commit() : transaction->rollback();
        }
    });
    event(4, 8, false);
}

// Runs the file as a script of its own through a second runner. An INPUT inside that file makes
// the second runner create a third, so each level of nesting has its own state.
void TCmIBSQLObj::runInput(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EISQLException(EISQLException::ekInput, file.errorString(), fileName, EISQLException::CodeInputFile);
    QStringList script;
    // Lines are cleaned before parsing: blank ones are dropped, and a line of two spaces,
    // "COMMIT;" and CR becomes "COMMIT;". Spaces at the end of a line stay.
    const QStringList lines = orv::fromWindows1252(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        int start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        script << line.mid(start);
    }

    // Created at the first INPUT and reused for later ones, hence the properties are copied each
    // time. Of the callbacks only OnISQLEvent is passed on, so progress is not reported for the
    // statements of the file.
    if (!m_nested)
        m_nested = std::make_unique<TCmIBSQLObj>();
    TCmIBSQLObj &nested = *m_nested;
    nested.setDatabase(m_database);
    nested.setDataset(m_dataset);
    nested.setDefaultTransIDX(m_defaultTransIDX);
    nested.setDDLTransIDX(m_ddlTransIDX);
    nested.setAutoDDL(m_autoDDL);
    nested.setStatistics(m_statistics);
    nested.OnISQLEvent = OnISQLEvent;
    nested.setQuery(script);
    nested.Run();
}

void TCmIBSQLObj::setDialect(int dialect)
{
    // Kept even without a database, because a later CONNECT or CREATE DATABASE in the run applies
    // it.
    m_dialect = dialect;
    if (!m_database)
        return;
    guarded(EISQLException::ekDialect, QString::number(dialect), [&] { m_database->setSqlDialect(dialect); });
    // Dialects 1, 2 and 3 are reported as sub-events 12, 13 and 14; other values raise no event.
    if (dialect >= 1 && dialect <= 3)
        event(6, 11 + dialect, dialect);
}

// Guards the switch to another database, which closes the present connection. Only the query
// transaction is looked at; without statement objects there is nothing to check.
void TCmIBSQLObj::checkNoOpenTransaction(int errorKind, const QString &name)
{
    if (!m_database || !m_database->connected())
        return;
    IBTransaction *current = m_queryStatement ? m_queryStatement->transaction() : nullptr;
    if (current && current->active())
        throw EISQLException(errorKind,
                             QStringLiteral("A transaction is active on ") + m_database->databaseName()
                                 + QStringLiteral("\r\nCommit or Rollback the current transaction"),
                             name);
}

// Gives a newly opened connection its default and DDL transactions. The stored indexes move to the
// new pair, so the next Run finds the same transactions again. createObjects comes last because it
// binds statements to m_ddlTransaction.
void TCmIBSQLObj::attachTransactions()
{
    IBTransaction *defaultTransaction = newTransaction();
    m_ddlTransaction = newTransaction();
    m_defaultTransIDX = m_database->addTransaction(defaultTransaction);
    m_ddlTransIDX = m_database->addTransaction(m_ddlTransaction);
    m_database->setDefaultTransaction(defaultTransaction);
    createObjects(queryTransaction(defaultTransaction));
}

void TCmIBSQLObj::connectTo(const QString &statement)
{
    QString name;
    QStringList options;
    if (!ISQLParser::parseConnect(statement, name, options))
        throw EISQLException(EISQLException::ekParse, QStringLiteral("An error occured parsing CONNECT statement."));
    if (!m_database)
        throw EISQLException(EISQLException::ekConnect, QStringLiteral("No active connection"), name);
    checkNoOpenTransaction(EISQLException::ekConnect, name);
    guarded(EISQLException::ekConnect, name, [&] {
        // The statement objects still refer to the old connection, so they go before it is closed.
        freeObjects();
        if (m_database->connected())
            m_database->close();
        QStringList params = options;
        // With WIN1252 and dialect 3 the options of the statement are followed by lc_ctype=WIN1252
        // and isc_dpb_sql_dialect=3. An empty set or NONE, in any letter case, adds no lc_ctype
        // entry.
        if (!m_characterSet.isEmpty() && m_characterSet.toUpper() != QLatin1String("NONE"))
            params << QStringLiteral("lc_ctype=") + m_characterSet;
        params << QStringLiteral("isc_dpb_sql_dialect=") + QString::number(m_dialect);
        m_database->setDatabaseName(name);
        m_database->setParams(params);
        m_database->setLoginPrompt(false);
        m_database->setSqlDialect(m_dialect);
        m_database->open();
        attachTransactions();
    });
    // Set only after success; a failed CONNECT leaves the previous name in place.
    m_databaseName = name;
    event(2, 7, name);
}

void TCmIBSQLObj::createDatabase(const QString &statement)
{
    QString name, params;
    if (!ISQLParser::parseCreateDatabase(statement, name, params))
        throw EISQLException(EISQLException::ekParse, QStringLiteral("An error occured parsing CREATE statement."));
    if (!m_database)
        throw EISQLException(EISQLException::ekCreate, QStringLiteral("No active connection"), name);
    checkNoOpenTransaction(EISQLException::ekCreate, name);
    guarded(EISQLException::ekCreate, name, [&] {
        freeObjects();
        if (m_database->connected())
            m_database->close();
        m_database->setDatabaseName(name);
        m_database->setSqlDialect(m_dialect);
        m_database->setParams(params.isEmpty() ? QStringList() : QStringList{params});
        m_database->setLoginPrompt(false);
        m_database->createDatabase();
        // The transactions below need an open connection, so it is opened here if creating the
        // database did not leave it connected.
        if (!m_database->connected())
            m_database->open();
        attachTransactions();
    });
    m_databaseName = name;
    event(3, 7, name);
}

// Called right before the prepare. A failure to read the memory figure is ignored, so that
// statistics cannot make a statement fail, and the clock starts last to leave that reading out of
// the time.
void TCmIBSQLObj::before()
{
    if (m_statistics && m_database) {
        try {
            m_figures->startingMemory = m_database->currentMemory();
        } catch (const std::exception &) {
        }
    }
    m_figures->clock.start();
}

// Has to run before the statement is closed, while its plan can still be read. A missing plan
// becomes a fixed text, and a failed counter leaves the remaining figures as they were.
void TCmIBSQLObj::after(IBSQL *statement, long long records)
{
    try {
        m_figures->plan = statement->plan();
    } catch (const std::exception &) {
        m_figures->plan = notAvailablePlan;
    }
    m_figures->records = records;
    if (m_statistics && m_database) {
        try {
            m_figures->currentMemory = m_database->currentMemory();
            m_figures->buffers = m_database->numBuffers();
            m_figures->reads = m_database->reads();
            m_figures->writes = m_database->writes();
        } catch (const std::exception &) {
        }
    }
}

// Each line is a label and a value joined by "~|", which a reader can split on. The values belong
// to the last measured statement, and a run that measured none gives zeros and "Not Available".
void TCmIBSQLObj::appendStatistics()
{
    const Figures &f = *m_figures;
    const QString sep = QStringLiteral("~|");
    m_statisticsList << QStringLiteral("Execution Time (hh:mm:ss.ssss)") + sep + elapsed(f.executeMs, '.')
                     << QStringLiteral("Prepare Time (hh:mm:ss.ssss)") + sep + elapsed(f.prepareMs, ':')
                     << QStringLiteral("Starting Memory") + sep + QString::number(f.startingMemory)
                     << QStringLiteral("Current Memory") + sep + QString::number(f.currentMemory)
                     << QStringLiteral("Delta Memory") + sep + QString::number(f.currentMemory - f.startingMemory)
                     << QStringLiteral("Number of Buffers") + sep + QString::number(f.buffers)
                     << QStringLiteral("Reads") + sep + QString::number(f.reads)
                     << QStringLiteral("Writes") + sep + QString::number(f.writes)
                     << QStringLiteral("Plan") + sep + (f.plan.isEmpty() ? QStringLiteral("Not Available") : f.plan)
                     << QStringLiteral("Records Fetched") + sep + QString::number(f.records);
}

void TCmIBSQLObj::event(int ev, int subEvent, const QVariant &data)
{
    if (OnISQLEvent)
        OnISQLEvent(ev, subEvent, data, m_database);
}
