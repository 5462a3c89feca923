/*
 * Brings a database up to the script versions the program carries. collectScripts joins the common
 * series and the module's own into one list; CheckVersion compares it with the rows of VERSAO,
 * runs the newer scripts through runScript and reads the rows again to see that both sides agree.
 * RunAllScripts runs the whole list without comparing. Both work on one database object, its two
 * transactions and one runner, so CreateObjects must have run before. No statement here writes
 * VERSAO: a script that leaves its row unchanged makes the final comparison fail.
 */
#include "CmLib/core/schema/OrvDBVersionCommon.h"

#include "CmLib/core/framework/OrvException.h"
#include "CmLib/core/schema/CmIBSQLObj.h"
#include "CmLib/core/schema/CmScriptsSQL.h"
#include "CmLib/core/schema/ISQLException.h"
#include "CmLib/core/schema/OrvSQLScriptVersion.h"
#include "CmLib/core/schema/OrvSQLScriptVersionList.h"

#include "CmLib/core/data/CmIBSQL.h"
#include "CmLib/core/data/OrvIBDatabase.h"
#include "CmLib/core/data/OrvIBTransaction.h"

#include <QtCore/QFile>

#include <memory>

namespace {

// Components with this tag keep their own connection when a module binds its components.
constexpr int OwnConnectionTag = 32;
const QString defaultPassword = QStringLiteral("tulipwind");
// Reads see what other transactions have committed, so the default and DDL transactions can see
// each other's finished work. With nowait, a lock conflict fails at once instead of hanging the
// update.
const QStringList transactionParams{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                    QStringLiteral("nowait")};

// The database servers the maker hosts for its clients.
QStringList hostedServers()
{
    // The number is padded to two digits, 1 becoming 01, since IsHostedServer looks for these
    // texts literally.
    QStringList hosts;
    for (int i = 1; i <= 30; ++i)
        hosts << QStringLiteral("orvdb%1.orvsolucoes.com.br").arg(i, 2, 10, QLatin1Char('0'));
    // The two fixed addresses lie in a documentation range: no real host answers there.
    hosts << QStringLiteral("203.0.113.10") << QStringLiteral("203.0.113.11");
    return hosts;
}

QStringList resourceLines(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        OrvRaise(QStringLiteral("Resource %1 not found").arg(name));
    const QByteArray bytes = file.readAll();
    // An empty resource is refused like a missing one, so a script that was not packed properly
    // cannot pass for one with nothing to run.
    if (bytes.isEmpty())
        OrvRaise(QStringLiteral("Script de banco de dados não encontrado: %1").arg(name));
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The last line break would otherwise add an empty line: "a\r\nb\r\n" gives just "a" and "b".
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

const QString incompatible = QStringLiteral(
    "A Versão deste programa é incompatível com a versão do banco de dados\r\nAtualize o programa e tente novamente.\r\n\r\n");

} // namespace

TOrvDBVersionCommon::TOrvDBVersionCommon(QObject *owner, bool bind)
    : TClsDataModule(owner, bind)
    , m_scripts(new TCmScriptsSQL(this))
{
    m_scripts->setObjectName(QStringLiteral("Scripts"));
}

void TOrvDBVersionCommon::DoCreate()
{
    TClsDataModule::DoCreate();
    // Comes after the base step because it fills m_commonScripts, which CreateObjects makes.
    LoadScripts();
}

TOrvDBVersionCommon::~TOrvDBVersionCommon()
{
    // Done here while the child objects still exist; QObject deletes them only after this body has
    // run.
    closeConnection();
}

void TOrvDBVersionCommon::CreateObjects()
{
    m_database = new TOrvIBDatabase(this);
    m_database->setObjectName(QStringLiteral("FDataBase"));
    m_database->setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + defaultPassword});
    m_database->setLoginPrompt(false);
    m_database->setIdleTimer(0);
    m_database->setSqlDialect(3);
    m_database->setTag(OwnConnectionTag);

    const auto transaction = [this](const char *name) {
        auto *t = new TOrvIBTransaction(this);
        t->setObjectName(QString::fromLatin1(name));
        // Whatever is still open when the connection closes is undone, so work that is to last
        // needs an explicit commit, as in runScript.
        t->setDefaultAction(orv::TransactionAction::Rollback);
        t->setParams(transactionParams);
        t->setAutoStopAction(orv::AutoStopAction::None);
        t->setTag(OwnConnectionTag);
        return t;
    };
    // runScript finds both transactions by these object names, so a change here must be made there
    // too.
    m_defaultTrans = transaction("DefaultTrans");
    m_ddlTrans = transaction("DDLTrans");

    m_sql = new TCmIBSQL(this);
    m_sql->setObjectName(QStringLiteral("SQL"));
    m_sql->setDatabase(m_database);
    m_sql->setTransaction(m_defaultTrans);
    // The order matters if a script has several rows: CheckVersion uses the first one it finds,
    // which is the one with the lowest ID.
    m_sql->setSql(QStringLiteral("select * from VERSAO\norder by ID"));
    m_sql->setTag(OwnConnectionTag);

    m_runner = new TCmIBSQLObj(this);
    m_runner->setObjectName(QStringLiteral("IBSQLObj"));
    // Starting values only; runScript sets both indexes before each run.
    m_runner->setDefaultTransIDX(0);
    m_runner->setDDLTransIDX(0);
    m_runner->setAutoDDL(true);
    m_runner->setStatistics(false);
    m_runner->setProperty("Tag", OwnConnectionTag);

    m_commonScripts = new TCmScriptsSQL(this);
    m_commonScripts->setObjectName(QStringLiteral("FCommonSQLScriptList"));
}

void TOrvDBVersionCommon::LoadScripts()
{
    LoadScriptResources(QStringLiteral("COMMON"), 10, QStringLiteral("COMMON"), m_commonScripts);
}

void TOrvDBVersionCommon::LoadScriptResources(const QString &prefix, int lastIndex, const QString &seriesName,
                                              TCmScriptsSQL *target)
{
    // Without a target the scripts go into the module's own series.
    TCmScriptsSQL *scripts = target ? target : m_scripts;
    const QString series = seriesName.isEmpty() ? prefix : seriesName;
    // lastIndex is included, so 10 loads eleven scripts, 0 to 10.
    for (int n = 0; n <= lastIndex; ++n) {
        TOrvSQLScriptVersion *item = scripts->Versions()->Add();
        // For prefix COMMON and n = 3 the resource is ORV_SCRIPT_COMMON_01_0003, stored as version
        // 1.03 of COMMON.SQL.
        const QString name = QStringLiteral("ORV_SCRIPT_%1_01_%2").arg(prefix).arg(n, 4, 10, QLatin1Char('0'));
        const QStringList lines = resourceLines(QStringLiteral(":/") + name, name);
        item->setName(series + QStringLiteral(".SQL"));
        item->setVersion(QStringLiteral("1.%1").arg(n, 2, 10, QLatin1Char('0')));
        item->setScript(lines);
    }
}

int TOrvDBVersionCommon::VersionNumber(const QString &text)
{
    bool ok = false;
    // Dropping the point turns "1.05" into 105 and "1.10" into 110. The order holds only while the
    // part behind the point has a fixed width, as the two digits in LoadScriptResources give it.
    // Text that is not a number counts as 0, below each numbered script from 1.00 up.
    const int number = QString(text).remove(QLatin1Char('.')).toInt(&ok);
    return ok ? number : 0;
}

bool TOrvDBVersionCommon::IsHostedServer(const QString &dbName)
{
    const QString name = dbName.toLower();
    const QStringList hosts = hostedServers();
    // The host is searched for within the name, not compared with it, because a database name can
    // also hold a path.
    return std::any_of(hosts.begin(), hosts.end(), [&](const QString &host) { return name.contains(host); });
}

TCmScriptsSQL *TOrvDBVersionCommon::collectScripts() const
{
    // Created without a parent, so the caller owns it; both callers hold it in a unique_ptr.
    auto *all = new TCmScriptsSQL;
    // The common series comes first and therefore also runs first.
    for (const TCmScriptsSQL *series : {m_commonScripts, m_scripts}) {
        for (int i = 0; i < series->Versions()->Count(); ++i) {
            const TOrvSQLScriptVersion *source = series->Versions()->Items(i);
            TOrvSQLScriptVersion *copy = all->Versions()->Add();
            copy->setName(source->Name());
            copy->setVersion(source->Version());
            const QStringList lines = source->Script();
            // A script can be a mere reference: if its first line is "RESOURCEFILE=x", the text
            // comes from :/SQLFILE/x and the other lines are ignored. The series itself keeps the
            // reference, as only the copy is filled.
            if (!lines.isEmpty() && lines.first().startsWith(QLatin1String("RESOURCEFILE"))) {
                const QString name = lines.first().section(QLatin1Char('='), 1);
                copy->setScript(resourceLines(QStringLiteral(":/SQLFILE/") + name, name));
            } else {
                copy->setScript(lines);
            }
        }
    }
    return all;
}

QList<TOrvDBVersionCommon::VersionRow> TOrvDBVersionCommon::readVersions()
{
    m_defaultTrans->setDefaultDatabase(m_database);
    m_database->setDefaultTransaction(m_defaultTrans);
    m_database->open();
    m_defaultTrans->startTransaction();
    QList<VersionRow> rows;
    m_sql->execQuery();
    while (!m_sql->eof()) {
        rows.append({m_sql->value(QStringLiteral("SCRIPT")).toString().left(200),
                     m_sql->value(QStringLiteral("NUMERO")).toString().left(200)});
        m_sql->next();
    }
    m_sql->close();
    // The connection does not stay open after reading, so whoever runs a script next has to open
    // it again. If a step above throws, CheckVersion's handler does the closing.
    m_database->close();
    return rows;
}

void TOrvDBVersionCommon::linkTransactions(const QString &dbName)
{
    // Both transactions must belong to the database before runScript looks them up in it.
    m_defaultTrans->setDefaultDatabase(m_database);
    m_ddlTrans->setDefaultDatabase(m_database);
    m_database->setDefaultTransaction(m_defaultTrans);
    m_database->setDatabaseName(dbName);
}

void TOrvDBVersionCommon::runScript(const TOrvSQLScriptVersion &script)
{
    m_runner->setAutoDDL(true);
    // The runner addresses transactions by their index in the database, so the indexes are looked
    // up by name before each run.
    m_runner->setDefaultTransIDX(m_database->findTransaction(QStringLiteral("DefaultTrans")));
    m_runner->setDDLTransIDX(m_database->findTransaction(QStringLiteral("DDLTrans")));
    m_runner->setQuery(script.Script());
    m_runner->setDatabase(m_database);
    m_runner->Run();
    // A transaction the run left open is committed, or closing the connection would roll its work
    // back. If Run throws, neither commit is reached and the open work is undone on closing.
    if (m_defaultTrans->active())
        m_defaultTrans->commit();
    if (m_ddlTrans->active())
        m_ddlTrans->commit();
}

void TOrvDBVersionCommon::closeConnection()
{
    try {
        // The null tests cover a module destroyed before CreateObjects ran. Errors are swallowed
        // because the destructor and the failure paths call this.
        if (m_sql)
            m_sql->close();
        if (m_database && m_database->connected())
            m_database->close();  // the transactions end by rolling back
    } catch (const std::exception &) {
    }
}

bool TOrvDBVersionCommon::CheckVersion(const QString &dbName, QString &message)
{
    message.clear();
    m_lastError.clear();
    bool updated = false;
    bool firstRun = true;
    bool proceed = false;
    bool result = false;
    bool failed = false;
    bool reported = false;
    // Collected outside the try, so a missing script resource reaches the caller as an exception
    // and not through message.
    const std::unique_ptr<TCmScriptsSQL> scripts(collectScripts());
    TOrvSQLScriptVersionList &program = *scripts->Versions();

    try {
        // Needed before readVersions, which opens the connection; linkTransactions follows only
        // after it.
        m_database->setDatabaseName(dbName);
        QList<VersionRow> rows = readVersions();
        result = true;
        linkTransactions(dbName);

        for (int i = 0; i < program.Count(); ++i) {
            const TOrvSQLScriptVersion &script = *program.Items(i);
            const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                          [&](const VersionRow &r) { return r.script == script.Name(); });
            const bool hasRow = row != rows.cend();
            // A series without a row counts as never applied, so its scripts all run. With 1.03 in
            // the row, 1.03 is skipped and 1.04 runs. The rows are those read before the loop, so
            // earlier runs do not affect this test.
            if (hasRow && VersionNumber(script.Version()) <= VersionNumber(row->number))
                continue;

            // The handlers below receive the database, so it is open before they are called.
            if (!m_database->connected())
                m_database->open();
            // The handlers are asked once, before the first pending script, and their answer holds
            // for the later ones. With no OnControlVersion the update goes ahead.
            if (firstRun) {
                bool skipBackup = false;
                if (OnBackupAuth)
                    OnBackupAuth(hasRow && IsHostedServer(m_database->databaseName()), skipBackup);
                proceed = true;
                if (OnControlVersion)
                    OnControlVersion(m_database, skipBackup, proceed);
                firstRun = false;
            }
            // After a refusal the loop walks on without running anything; the final comparison
            // then finds the old versions and the result is false.
            if (proceed) {
                // Set before the script runs, so a failure in the very first one is already
                // reported as a failed update.
                updated = true;
                // Reconnecting gives each script a fresh connection, free of any transaction the
                // handlers left open.
                m_database->close();
                m_database->open();
                try {
                    runScript(script);
                } catch (const EISQLException &e) {
                    // The user is told what failed, not that the update went well.
                    message += QStringLiteral("Falha ao atualizar o banco de dados com o script ") + script.DisplayName()
                               + QStringLiteral(":\r\n") + e.Message();
                    if (!e.ErrorData().isEmpty())
                        message += QStringLiteral("\r\n\r\nComando:\r\n") + e.ErrorData();
                    // Keeps the outer handler from adding the same failure to the message again.
                    reported = true;
                    throw;
                }
            }
            m_database->close();
        }

        // The last version of each series the program knows, in order of first appearance.
        QList<VersionRow> versions;
        for (int i = 0; i < program.Count(); ++i) {
            const TOrvSQLScriptVersion &script = *program.Items(i);
            auto known = std::find_if(versions.begin(), versions.end(),
                                      [&](const VersionRow &v) { return v.script == script.Name(); });
            // Later entries overwrite the number, so each series must list its scripts in
            // ascending order: 1.00 to 1.10 leaves 1.10.
            if (known == versions.end())
                versions.append({script.Name(), script.Version()});
            else
                known->number = script.Version();
        }

        rows = readVersions();
        for (const VersionRow &version : std::as_const(versions)) {
            const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                          [&](const VersionRow &r) { return r.script == version.script; });
            // A missing row ends the comparison, while a differing number lets it go on, so
            // several mismatches can be listed.
            if (row == rows.cend()) {
                result = false;
                message += incompatible + QStringLiteral("Falta o script: ") + version.script + QLatin1Char('-')
                           + version.number + QStringLiteral("\r\n");
                break;
            }
            // The texts must be equal, in either direction. A database at 1.12 with a program at
            // 1.10 had nothing to run above and is caught here as too new for the program.
            if (row->number != version.number) {
                result = false;
                message += incompatible + QStringLiteral("Programa: ") + version.script + QLatin1Char('-')
                           + version.number + QStringLiteral("\r\nBD: ") + row->script + QLatin1Char('-') + row->number;
            }
        }
    } catch (const std::exception &e) {
        result = false;
        failed = true;
        // If the failure came before any script ran, message stays empty and only m_lastError
        // tells the reason.
        m_lastError = QString::fromUtf8(e.what());
        // Once scripts have changed the database, the user must learn that the rest failed.
        if (updated && !reported)
            message += QStringLiteral("Falha ao atualizar o banco de dados:\r\n") + QString::fromUtf8(e.what());
        closeConnection();
    }

    // When no script had to run, a successful check leaves the message empty.
    if (updated && !failed)
        message += QStringLiteral("Banco de Dados foi atualizado com sucesso.");
    return result;
}

bool TOrvDBVersionCommon::RunAllScripts(const QString &dbName)
{
    // False means only that the objects were not created yet; a failing script is reported by an
    // exception.
    if (!m_database)
        return false;
    linkTransactions(dbName);
    const std::unique_ptr<TCmScriptsSQL> scripts(collectScripts());
    try {
        // Every script runs whatever VERSAO says, and no handler is asked first. Each gets its own
        // connection, as in CheckVersion.
        for (int i = 0; i < scripts->Versions()->Count(); ++i) {
            if (!m_database->connected())
                m_database->open();
            runScript(*scripts->Versions()->Items(i));
            m_database->close();
        }
    } catch (...) {
        // Closing rolls back what the failed script left open; scripts that finished before it
        // stay committed.
        closeConnection();
        throw;
    }
    return true;
}
