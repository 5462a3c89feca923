#pragma once

#include "platform/db/DataSet.h"
#include "platform/firebird/SqlColumn.h"

#include <QtCore/QPointer>

#include <memory>

namespace orv {

class DataSource;
class IBDatabase;
class IBSQL;
class IBTransaction;
class MasterLink;

// A dataset over SQL: the select statement gives the rows (all fetched on opening); the
// insert, modify and delete statements write posted and deleted rows, with ":NAME" for a
// field's new value and ":OLD_NAME" for its value before the edit; the refresh statement
// reads one row again. With a master data source, parameters named after the master's
// fields take its current values, and the dataset opens again when they change.
//
// Opening connects the database when needed and starts an inactive transaction; when the
// last dataset that started it closes, the transaction ends by its automatic-stop action.
// A transaction that ends for good closes its datasets.
class IBDataSet : public DataSet
{
    Q_OBJECT
    Q_PROPERTY(QString SelectSQL READ selectSQL WRITE setSelectSQL)
    Q_PROPERTY(QString InsertSQL READ insertSQL WRITE setInsertSQL)
    Q_PROPERTY(QString ModifySQL READ modifySQL WRITE setModifySQL)
    Q_PROPERTY(QString DeleteSQL READ deleteSQL WRITE setDeleteSQL)
    Q_PROPERTY(QString RefreshSQL READ refreshSQL WRITE setRefreshSQL)

public:
    explicit IBDataSet(QObject *owner = nullptr);
    ~IBDataSet() override;

    IBDatabase *database() const;
    void setDatabase(IBDatabase *database);
    IBTransaction *transaction() const;
    void setTransaction(IBTransaction *transaction);

    QString selectSQL() const;
    void setSelectSQL(const QString &text);
    QString insertSQL() const { return m_insertSQL; }
    void setInsertSQL(const QString &text) { m_insertSQL = text; }
    QString modifySQL() const { return m_modifySQL; }
    void setModifySQL(const QString &text) { m_modifySQL = text; }
    QString deleteSQL() const { return m_deleteSQL; }
    void setDeleteSQL(const QString &text) { m_deleteSQL = text; }
    QString refreshSQL() const { return m_refreshSQL; }
    void setRefreshSQL(const QString &text) { m_refreshSQL = text; }

    DataSource *dataSource() const;
    void setDataSource(DataSource *master);

    // Parameters of the select statement.
    IBSQL &selectStatement() const { return *m_select; }
    int paramCount() const;
    QString paramName(int index) const;
    QVariant param(const QString &name) const;
    void setParam(const QString &name, const QVariant &value);
    void setParam(int index, const QVariant &value);

    void prepare();
    void unprepare();
    bool prepared() const;
    QString plan();

    // Reads the current row again through the refresh statement.
    void refreshRecord();

protected:
    void internalOpen() override;
    void internalClose() override;
    QVariant decodeValue(const Row &row, int column) const override;
    void writeRow(const Row *oldRow, QList<QVariant> &newValues) override;
    void removeRow(const Row &row) override;

private:
    friend class MasterLink;
    void activateConnection();
    void releaseTransaction();
    void masterChanged();
    QVariantList masterValues() const;
    void applyMasterParams();
    int columnIndex(const QString &name) const;
    QList<QVariant> rowValues(const Row &row) const;
    // Room for a row of up to size bytes in the current block; commitRow keeps what was used.
    char *reserveRow(std::size_t size);
    void commitRow(std::size_t used);
    // Runs one of the write statements with values for :NAME and :OLD_NAME.
    // Reads a row again through the refresh statement (false when there is none or no row).
    bool readAgain(QList<QVariant> &values);
    void runStatement(IBSQL &statement, const QString &text, const QList<QVariant> *newValues,
                      const QList<QVariant> *oldValues);

    QPointer<IBDatabase> m_database;
    QPointer<IBTransaction> m_transaction;
    std::unique_ptr<IBSQL> m_select;
    QString m_insertSQL;
    QString m_modifySQL;
    QString m_deleteSQL;
    QString m_refreshSQL;
    QList<SqlColumn> m_sqlColumns;
    // The fetched rows in packed form, in blocks that never move.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockUsed = 0;
    std::size_t m_blockSize = 0;
    std::unique_ptr<MasterLink> m_masterLink;
    QPointer<DataSource> m_master;
    QVariantList m_lastMasterValues;
    bool m_startedTransaction = false;
    int m_endListener = 0;
};

} // namespace orv
