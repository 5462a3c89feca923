#pragma once

#include "CmLib/ui/grid/CmDBGridColumns.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>

#include <memory>

namespace orv {
class DataSet;
class DataSource;
class Field;
}
class TCmColumn;

namespace orv {

// The grid's rows as a table model over a data source. Nothing is copied: each cell is read
// from the dataset when the view asks for it, through a row read that leaves the cursor
// where it is, so a grid over 100,000 records costs only the rows on screen. The record
// being edited or inserted shows its edit buffer, and an inserted one takes its place among
// the rows. One model column per grid column, hidden ones included (they keep their index).
//
// The cursor and the current row follow each other: setCurrentRow moves the cursor, and
// currentRowChanged tells the view where the cursor went.
class DataSetTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        SecondLineRole = Qt::UserRole + 1,  // display text of the column's second-line field
    };

    explicit DataSetTableModel(TCmDBGridColumns *columns, QObject *parent = nullptr);
    ~DataSetTableModel() override;

    DataSource *dataSource() const;
    void setDataSource(DataSource *source);
    DataSet *dataSet() const;
    TCmDBGridColumns *columns() const { return m_columns; }
    // A read-only grid edits nothing, whatever its dataset allows.
    bool readOnly() const;
    void setReadOnly(bool on);
    TCmColumn *column(int index) const;

    // The row of the active record (the current one, or the one being inserted); -1 when none.
    int currentRow() const;
    // Moves the cursor to the record shown in a row; an edit in progress is posted (an
    // unchanged one cancelled) as any move does.
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void currentRowChanged(int row);
    // The dataset collects pending edits (before a post): the view writes its open editor.
    void updateDataRequested();
    // The dataset opened, closed or changed its fields: the columns were bound again.
    void layoutReset();

private:
    class Link;
    friend class Link;
    bool linkActive() const;

    // While a row's insertion or removal is announced, the dataset has already changed: a row
    // as the views still count it is read from where the dataset now keeps it.
    int shownRow(int row) const;
    void resetAll();
    void syncRows();
    void rowChanged(int row);
    void followCursor();

    std::unique_ptr<Link> m_link;
    QPointer<TCmDBGridColumns> m_columns;
    // What the views were last told: the number of rows, the inserted record's row and the
    // current row.
    int m_rowCount = 0;
    int m_insertRow = -1;
    int m_currentRow = -1;
    bool m_resetting = false;
    struct Announced {
        int row = 0;
        int delta = 0;
    } m_announced;
};

} // namespace orv
