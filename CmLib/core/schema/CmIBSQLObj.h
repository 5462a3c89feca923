/*
 * Declares a script runner that is configured through its properties and then started with Run.
 * Database and dataset are lent by the caller and have to outlive the run. Query, transaction
 * indexes and switches are kept between runs, while the statement objects exist only during one.
 * Callbacks are called synchronously from within Run, so a slow handler holds up the script.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

namespace orv {
class IBDatabase;
class IBDataSet;
class IBSQL;
class IBTransaction;
}

// Runs a script of SQL text the way an interactive SQL tool does: statements split at a
// changeable terminator, comments skipped, a few tool commands carried out, and every other
// statement executed on the transaction its kind calls for (DDL committed one by one,
// everything else on the default transaction until the script or the caller ends it).
// Failures raise EISQLException.
class TCmIBSQLObj : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int DefaultTransIDX READ DefaultTransIDX WRITE setDefaultTransIDX)
    Q_PROPERTY(int DDLTransIDX READ DDLTransIDX WRITE setDDLTransIDX)
    Q_PROPERTY(bool AutoDDL READ AutoDDL WRITE setAutoDDL)
    Q_PROPERTY(QStringList Query READ Query WRITE setQuery)
    Q_PROPERTY(int Statements READ Statements)
    Q_PROPERTY(bool Statistics READ Statistics WRITE setStatistics)
    Q_PROPERTY(QStringList StatisticsList READ StatisticsList)

public:
    // (event, sub-event, data, database): what a statement did.
    using ISQLEvent = std::function<void(int, int, const QVariant &, orv::IBDatabase *)>;
    using QueryProgress = std::function<void(QObject *)>;

    explicit TCmIBSQLObj(QObject *owner = nullptr);
    // Defined in the source file because Figures is incomplete here and unique_ptr needs the full
    // type to delete it.
    ~TCmIBSQLObj() override;

    int DefaultTransIDX() const { return m_defaultTransIDX; }
    void setDefaultTransIDX(int index) { m_defaultTransIDX = index; }
    int DDLTransIDX() const { return m_ddlTransIDX; }
    void setDDLTransIDX(int index) { m_ddlTransIDX = index; }
    bool AutoDDL() const { return m_autoDDL; }
    void setAutoDDL(bool on) { m_autoDDL = on; }
    QStringList Query() const { return m_query; }
    void setQuery(const QStringList &lines) { m_query = lines; }
    orv::IBDatabase *Database() const { return m_database; }
    // Only stores the pointer: the statement objects are bound to it during Run, so it should not
    // be changed while a script is running.
    void setDatabase(orv::IBDatabase *database) { m_database = database; }
    orv::IBDataSet *Dataset() const { return m_dataset; }
    // Optional. When set, selects open in this dataset, and its transaction, if it has one,
    // replaces the default one.
    void setDataset(orv::IBDataSet *dataset) { m_dataset = dataset; }
    // One less than the number of statements parsed by the last run; -1 before the first.
    int Statements() const { return m_statementCount; }
    bool Statistics() const { return m_statistics; }
    void setStatistics(bool on) { m_statistics = on; }
    QStringList StatisticsList() const { return m_statisticsList; }

    // Both callbacks may be left empty; they are tested before each call.
    ISQLEvent OnISQLEvent;
    QueryProgress OnQueryProgress;

    void Run();
    // Splits only; it needs no runner and executes nothing.
    static bool ParseScript(const QStringList &script, QStringList &statements, const QString &terminator);

private:
    struct Figures;

    void createObjects(orv::IBTransaction *queryTransaction);
    void freeObjects();
    orv::IBTransaction *newTransaction();
    orv::IBTransaction *queryTransaction(orv::IBTransaction *fallback) const;
    void executeStatement(const QString &statement);
    void executeSql(const QString &statement);
    void runSelect(const QString &statement);
    void runDml(const QString &statement);
    void runDdl(const QString &statement);
    void endTransactions(const QString &statement, bool commit);
    void runInput(const QString &fileName);
    void setDialect(int dialect);
    void connectTo(const QString &statement);
    void createDatabase(const QString &statement);
    void checkNoOpenTransaction(int errorKind, const QString &name);
    void attachTransactions();
    void before();
    void after(orv::IBSQL *statement, long long records);
    void appendStatistics();
    void event(int event, int subEvent, const QVariant &data);

    int m_defaultTransIDX = 0;
    // CONNECT and CREATE DATABASE overwrite both indexes with those of the transactions they add.
    int m_ddlTransIDX = 0;
    bool m_autoDDL = true;
    QStringList m_query;
    orv::IBDatabase *m_database = nullptr;
    orv::IBDataSet *m_dataset = nullptr;
    int m_statementCount = -1;
    bool m_statistics = false;
    QStringList m_statisticsList;

    // State of one run.
    QString m_characterSet;
    int m_dialect = 3;
    // Filled by a successful CONNECT or CREATE DATABASE and emptied when a run starts.
    QString m_databaseName;
    // Not freed with the statement objects, since the database lists it.
    orv::IBTransaction *m_ddlTransaction = nullptr;
    // Used solely to find out statement types, so that doing so never touches the caller's
    // transactions.
    orv::IBTransaction *m_internal = nullptr;
    orv::IBSQL *m_queryStatement = nullptr;
    orv::IBSQL *m_ddlStatement = nullptr;
    orv::IBSQL *m_classifier = nullptr;
    std::unique_ptr<Figures> m_figures;
    // Runner for INPUT files, created on first use.
    std::unique_ptr<TCmIBSQLObj> m_nested;
};
