/*
 * Serves a dataset's records and a collection of columns to Qt's item views, reading each cell on
 * demand. Dataset events arrive through the Link, which routes them to resetAll, syncRows,
 * rowChanged or followCursor; these compare the dataset with what the views were last told
 * (m_rowCount, m_insertRow, m_currentRow) and emit the matching model signals. Edits go the other
 * way: setData moves the cursor, puts the dataset in edit state and writes the field. Model rows
 * count from 0 and dataset record numbers from 1, so each crossing adds or subtracts one.
 */
#include "CmLib/ui/grid/DataSetTableModel.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

namespace orv {

namespace {

bool editing(const DataSet *set)
{
    return set->state() == DataSetState::Edit || set->state() == DataSetState::Insert;
}

QString cellText(const Field *field, int role)
{
    return role == Qt::EditRole ? field->text() : field->displayText();
}

} // namespace

// The model's link to its data source: what the dataset tells becomes what the views hear.
class DataSetTableModel::Link : public DataLink
{
public:
    explicit Link(DataSetTableModel *model) : m_model(model) {}

private:
    void activeChanged() override { m_model->resetAll(); }
    void layoutChanged() override { m_model->resetAll(); }
    void editingChanged() override { m_model->rowChanged(m_model->currentRow()); }
    void recordChanged(Field *) override { m_model->syncRows(); }
    void dataSetChanged() override { m_model->syncRows(); }
    void dataSetScrolled() override { m_model->followCursor(); }
    void updateData() override { emit m_model->updateDataRequested(); }

    DataSetTableModel *m_model;
};

DataSetTableModel::DataSetTableModel(TCmDBGridColumns *columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_link(std::make_unique<Link>(this))
    , m_columns(columns)
{
    connect(columns, &TCmDBGridColumns::ColumnsChanged, this, [this] {
        // While resetAll runs, m_resetting keeps a change signalled by the columns from starting a
        // second reset inside the one already open; Qt's begin and end calls must not nest.
        if (m_resetting)
            return;
        beginResetModel();
        endResetModel();
    });
    connect(columns, &TCmDBGridColumns::ColumnPropertyChanged, this, [this](int index) {
        emit headerDataChanged(Qt::Horizontal, index, index);
        // The explicit this is needed because the parameter named index hides the model's index().
        // With no rows the last row would be -1, so nothing is emitted.
        if (m_rowCount > 0)
            emit dataChanged(this->index(0, index), this->index(m_rowCount - 1, index));
    });
}

// Defined here, where Link is a complete type, as the unique_ptr needs in order to delete it.
DataSetTableModel::~DataSetTableModel() = default;

DataSource *DataSetTableModel::dataSource() const
{
    return m_link->dataSource();
}

void DataSetTableModel::setDataSource(DataSource *source)
{
    m_link->setDataSource(source);
    resetAll();
}

DataSet *DataSetTableModel::dataSet() const
{
    return m_link->dataSet();
}

bool DataSetTableModel::readOnly() const
{
    return m_link->readOnly();
}

void DataSetTableModel::setReadOnly(bool on)
{
    m_link->setReadOnly(on);
}

bool DataSetTableModel::linkActive() const
{
    return m_link->active();
}

TCmColumn *DataSetTableModel::column(int index) const
{
    return m_columns ? m_columns->Items(index) : nullptr;
}

int DataSetTableModel::currentRow() const
{
    const DataSet *set = dataSet();
    return linkActive() && set ? set->displayRecNo() - 1 : -1;
}

void DataSetTableModel::setCurrentRow(int row)
{
    DataSet *set = dataSet();
    // The row already current is left alone, so an edit in progress there is not posted. Rows
    // outside the views' count are ignored.
    if (!linkActive() || !set || row < 0 || row >= m_rowCount || row == currentRow())
        return;
    if (set->state() == DataSetState::Insert) {
        // The inserted record leaves its row: posted it keeps it, cancelled the rows after
        // it move up one.
        const int insertRow = set->displayRecNo() - 1;
        const int stored = set->recordCount();
        set->checkBrowseMode();
        // An unchanged stored count after leaving insert state means the insert was cancelled.
        // With the inserted record in row 2 and a target of row 5, the target then sits in row 4
        // and setRecNo gets 5; had the record been posted, setRecNo would get 6.
        if (set->recordCount() == stored && row > insertRow)
            --row;
    }
    set->setRecNo(row + 1);
}

int DataSetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_columns ? 0 : m_columns->Count();
}

// Translates only while m_announced is set, during beginInsertRows or beginRemoveRows. With an
// insertion at row 2, the view's row 2 is already dataset row 3; with a removal at row 2, row 2
// gives -1 and row 3 is read from row 2.
int DataSetTableModel::shownRow(int row) const
{
    if (row >= m_announced.row && m_announced.delta != 0) {
        if (m_announced.delta < 0 && row == m_announced.row)
            return -1;  // the record that is gone
        return row + m_announced.delta;
    }
    return row;
}

QVariant DataSetTableModel::data(const QModelIndex &index, int role) const
{
    const TCmColumn *col = column(index.column());
    DataSet *set = dataSet();
    const int row = shownRow(index.row());
    // The upper bound is checked on the view's own row, since m_rowCount still holds the old count
    // during an announcement.
    if (!col || !set || !linkActive() || row < 0 || index.row() >= m_rowCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (const Field *field = col->Field()) {
            // The scope makes the field read that record, so the text must be taken before the
            // scope ends.
            DataSet::RecordScope scope(set, row + 1);
            return cellText(field, role);
        }
        return QString();
    case SecondLineRole:
        if (const Field *field = col->SecondLineField()) {
            DataSet::RecordScope scope(set, row + 1);
            return field->displayText();
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(col->Alignment() | Qt::AlignTop);
    default:
        return {};
    }
}

bool DataSetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const TCmColumn *col = column(index.column());
    DataSet *set = dataSet();
    if (role != Qt::EditRole || !col || !col->Field() || !set || !linkActive())
        return false;
    setCurrentRow(index.row());
    if (!editing(set) && !m_link->edit())
        return false;
    // The field may have been made again by a reopening; look it up by name.
    Field *field = set->findField(col->FieldName());
    if (!field)
        return false;
    field->setText(value.toString());
    return true;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const TCmColumn *col = column(section);
    if (!col)
        return {};
    if (role == Qt::DisplayRole)
        return col->TitleCaption();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(col->TitleAlignment() | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    const TCmColumn *col = column(index.column());
    const Field *field = col ? col->Field() : nullptr;
    const DataSet *set = dataSet();
    if (field && set && set->canModify() && !m_link->readOnly() && !col->ReadOnly() && field->canModify())
        result |= Qt::ItemIsEditable;
    return result;
}

void DataSetTableModel::resetAll()
{
    beginResetModel();
    m_resetting = true;
    if (m_columns)
        m_columns->Bind(linkActive() ? dataSet() : nullptr);
    m_resetting = false;
    // The counters are taken after the binding and before endResetModel, as views may ask for the
    // new row count as soon as the reset ends.
    const DataSet *set = dataSet();
    m_rowCount = linkActive() && set ? set->displayCount() : 0;
    m_insertRow = linkActive() && set && set->state() == DataSetState::Insert ? set->displayRecNo() - 1 : -1;
    m_currentRow = currentRow();
    endResetModel();
    emit layoutReset();
    emit currentRowChanged(m_currentRow);
}

// The dataset says little about what changed: a record inserted or its insert cancelled
// are told to the views as such (an open cell editor stays open), any other change of the
// number of rows as a reset, and the rest as changed data.
void DataSetTableModel::syncRows()
{
    const DataSet *set = dataSet();
    const int count = linkActive() && set ? set->displayCount() : 0;
    const int insertRow = linkActive() && set && set->state() == DataSetState::Insert ? set->displayRecNo() - 1 : -1;
    // An insert just begun: 10 rows become 11 while m_insertRow is still -1. Posting that record
    // later keeps 11 rows and falls through to the last branch, which clears m_insertRow.
    if (count == m_rowCount + 1 && insertRow >= 0 && m_insertRow < 0) {
        // m_announced covers just the begin call, whose signal lets views read cells while
        // rowCount is still the old number; m_rowCount may change only after it.
        m_announced = {insertRow, +1};
        beginInsertRows({}, insertRow, insertRow);
        m_announced = {};
        m_rowCount = count;
        m_insertRow = insertRow;
        endInsertRows();
    } else if (count == m_rowCount - 1 && m_insertRow >= 0 && insertRow < 0) {
        // The insert was cancelled, so the row to drop is the remembered one; the dataset no
        // longer has it.
        m_announced = {m_insertRow, -1};
        beginRemoveRows({}, m_insertRow, m_insertRow);
        m_announced = {};
        m_rowCount = count;
        m_insertRow = -1;
        endRemoveRows();
    } else if (count != m_rowCount) {
        beginResetModel();
        m_rowCount = count;
        m_insertRow = insertRow;
        endResetModel();
    } else {
        m_insertRow = insertRow;
        if (count > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(count - 1, columnCount() - 1));
    }
    followCursor();
}

void DataSetTableModel::rowChanged(int row)
{
    if (row >= 0 && row < m_rowCount && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Also runs at the end of syncRows, once m_rowCount is current, so rowChanged can discard a
// previous row of -1 or one past the end.
void DataSetTableModel::followCursor()
{
    const int row = currentRow();
    if (row == m_currentRow)
        return;
    const int previous = m_currentRow;
    m_currentRow = row;
    // Both rows are drawn again: the grid highlights the whole current row.
    rowChanged(previous);
    rowChanged(row);
    emit currentRowChanged(row);
}

} // namespace orv
