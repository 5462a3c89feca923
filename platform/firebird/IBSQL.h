#pragma once

#include "platform/firebird/SqlColumn.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

namespace Firebird {
class IResultSet;
class IStatement;
} // namespace Firebird

namespace orv {

class EngineStatus;
class IBDatabase;
class IBTransaction;
class SqlDescriptor;

// Statement types as the engine reports them.
enum class StatementType {
    Unknown = 0,
    Select = 1,
    Insert = 2,
    Update = 3,
    Delete = 4,
    DDL = 5,
    GetSegment = 6,
    PutSegment = 7,
    ExecProcedure = 8,
    StartTransaction = 9,
    Commit = 10,
    Rollback = 11,
    SelectForUpdate = 12,
    SetGenerator = 13,
    SavePoint = 14,
};

// One SQL statement on a database and a transaction that must be active. Parameters are
// ":NAME" placeholders (unless ParamCheck is off, for texts such as procedure bodies),
// set by name (every occurrence) or by position. A select opens a cursor positioned on its
// first row (GoToFirstRecordOnExecute); EXECUTE PROCEDURE, and a statement with RETURNING,
// leave their output row readable. On a server each execution, fetch of a batch of rows and
// row count asked is a round trip.
class IBSQL : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString SQL READ sql WRITE setSql)
    Q_PROPERTY(bool ParamCheck READ paramCheck WRITE setParamCheck)
    Q_PROPERTY(bool GoToFirstRecordOnExecute READ goToFirstRecordOnExecute WRITE setGoToFirstRecordOnExecute)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    explicit IBSQL(QObject *owner = nullptr);
    ~IBSQL() override;

    IBDatabase *database() const;
    void setDatabase(IBDatabase *database);
    IBTransaction *transaction() const;
    void setTransaction(IBTransaction *transaction);

    QString sql() const { return m_sql; }
    void setSql(const QString &text);
    bool paramCheck() const { return m_paramCheck; }
    void setParamCheck(bool on);
    bool goToFirstRecordOnExecute() const { return m_goToFirst; }
    void setGoToFirstRecordOnExecute(bool on) { m_goToFirst = on; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Parameters, known as soon as the text is set.
    int paramCount() const { return int(m_paramNames.size()); }
    QString paramName(int index) const { return m_paramNames.value(index); }
    const QStringList &paramNames() const { return m_paramNames; }
    bool hasParam(const QString &name) const;
    QVariant param(int index) const { return m_paramValues.value(index); }
    QVariant param(const QString &name) const;
    void setParam(int index, const QVariant &value);
    void setParam(const QString &name, const QVariant &value);  // raises for an unknown name
    void clearParams();

    void prepare();
    void unprepare();
    bool prepared() const { return m_prepared; }
    void execQuery();
    // Runs a select of at most one row as one round trip, its row read with it (the engine's
    // singleton select): eof() when it found none; a second row raises. Any other statement
    // runs as execQuery runs it.
    void execSingleton();
    void close();
    bool open() const { return m_open; }

    // Cursor of a select.
    bool next();          // false at the end
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const { return m_fetched; }

    // Result columns of the prepared statement; values of the current row.
    int fieldCount() const;
    const QList<SqlColumn> &columns() const;
    int fieldIndex(const QString &name) const;  // -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString &name) const;  // raises for an unknown name
    bool isNull(const QString &name) const { return value(name).isNull(); }

    StatementType statementType();
    QString plan();
    // Rows inserted, updated and deleted by the last execution: a round trip of its own.
    long long rowsAffected();

    // The current row in the packed form of a dataset's record: its size, then the row
    // written into room of that size.
    qsizetype packedRowSize();
    qsizetype packRow(char *row) const;  // answers the size written
    qsizetype maxPackedRowSize() const;   // -1 when rows hold blobs

protected:
    void checkReady() const;

private:
    void freeHandle();
    // Lets go of a client object of the statement (the statement, its cursor), ending it
    // through `end` where its connection lives.
    template <typename Object, typename End>
    void letGo(Object *&slot, End end);
    bool onLiveConnection() const;
    QByteArray sqlInfo(char item);
    void execute(bool singleton);

    QPointer<IBDatabase> m_database;
    QPointer<IBTransaction> m_transaction;
    QString m_sql;
    QString m_processedSql;
    QStringList m_paramNames;
    QList<QVariant> m_paramValues;
    bool m_paramCheck = true;
    bool m_goToFirst = true;
    int m_tag = 0;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    std::unique_ptr<EngineStatus> m_status;   // reused by every call: a fetch a row
    bool m_prepared = false;
    bool m_open = false;
    bool m_eof = true;
    bool m_bof = false;
    bool m_hasRow = false;
    int m_fetched = 0;
    int m_endListener = 0;
    int m_preparedOn = 0;
    StatementType m_type = StatementType::Unknown;
    std::unique_ptr<SqlDescriptor> m_in;
    std::unique_ptr<SqlDescriptor> m_out;
};

} // namespace orv
