#pragma once

#include "platform/firebird/IBDataSet.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class TCmSQLGlobals;
Q_MOC_INCLUDE("CmLib/core/data/CmSQLGlobals.h")

// The dataset of every form and data module: a dataset over SQL with a table name, unique
// keys, an ordering that rewrites the select's ORDER BY on every opening, counts cast to
// integers, a registration in the session globals, and the shared opening the forms use.
class TCmDataSet : public orv::IBDataSet
{
    Q_OBJECT
    Q_PROPERTY(TCmSQLGlobals *SQLGlobals READ SQLGlobals WRITE SetSQLGlobals)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QStringList UniqueKeys READ UniqueKeys WRITE SetUniqueKeys)
    Q_PROPERTY(QString OrderByFields READ OrderByFields WRITE SetOrderByFields)

public:
    explicit TCmDataSet(QObject *owner = nullptr);
    ~TCmDataSet() override;

    TCmSQLGlobals *SQLGlobals() const;
    void SetSQLGlobals(TCmSQLGlobals *globals);
    QString TableName() const { return m_tableName; }
    void SetTableName(const QString &name) { m_tableName = name; }
    // One unique key per line, its field names separated by ";".
    QStringList UniqueKeys() const { return m_uniqueKeys; }
    void SetUniqueKeys(const QStringList &keys) { m_uniqueKeys = keys; }
    // Field items separated by ";", each optionally followed by " ASC" or " DESC", or a
    // column number.
    QString OrderByFields() const { return m_orderByFields; }
    void SetOrderByFields(const QString &fields) { m_orderByFields = fields; }

    int OpenCount() const { return m_openCount; }
    int SavedID() const { return m_savedID; }
    bool InsertedOnEmpty() const { return m_insertedOnEmpty; }

    // The component's name; an empty table name (or one equal to the new name) follows it.
    void SetName(const QString &name);

    void OpenShared();
    void CloseShared();
    bool LocateID(int id);
    int GetCurrentID() const;
    // Whether a row with the current record's values for any unique key exists in the table
    // (the current record itself included).
    bool ExistsUniqueKey();
    bool HasSQLField(const QString &name);
    virtual QString BuildOrderBySQL();

    // Called by the session globals when they go.
    void GlobalsDestroyed(TCmSQLGlobals *globals);

protected:
    void doBeforeOpen() override;
    void doBeforeClose() override;
    void internalInsert() override;
    void internalCancel() override;
    void internalPost() override;

private:
    // Sets a statement text keeping the parameter values by position.
    void replaceSelect(const QString &text);

    QPointer<TCmSQLGlobals> m_globals;
    QString m_tableName;
    QStringList m_uniqueKeys;
    QString m_orderByFields;
    int m_openCount = 0;
    int m_savedID = -1;
    bool m_insertedOnEmpty = false;
};
