/*
 * Turns dataset notifications into list model signals. A private link, attached to a data source
 * the model owns, forwards each notification to reset() or scrolled(). A reset re-reads the row
 * count and then announces the cursor; a scroll announces the cursor alone unless the count has
 * changed. Between resets rowCount() answers from the cached count.
 */
#include "app/workspace/ProtocolCardModel.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class ProtocolCardModel::Link : public orv::DataLink
{
public:
    explicit Link(ProtocolCardModel *model) : m_model(model) {}

protected:
    void activeChanged() override { m_model->reset(); }
    void dataSetChanged() override { m_model->reset(); }
    void layoutChanged() override { m_model->reset(); }
    void recordChanged(orv::Field *) override { m_model->reset(); }
    void dataSetScrolled() override { m_model->scrolled(); }

private:
    ProtocolCardModel *m_model;
};

ProtocolCardModel::ProtocolCardModel(QObject *parent)
    : QAbstractListModel(parent), m_source(std::make_unique<orv::DataSource>()), m_link(std::make_unique<Link>(this))
{
    m_link->setDataSource(m_source.get());
}

ProtocolCardModel::~ProtocolCardModel()
{
    // The views may be gone already: nothing is told any more.
    blockSignals(true);
    // The link goes first, while the members its callbacks use still exist; with signals blocked,
    // reset() returns at once.
    m_link.reset();
}

void ProtocolCardModel::setDataSet(orv::DataSet *dataSet)
{
    m_source->setDataSet(dataSet);
    reset();
}

orv::DataSet *ProtocolCardModel::dataSet() const
{
    return m_source->dataSet();
}

int ProtocolCardModel::currentRow() const
{
    const orv::DataSet *rows = dataSet();
    if (!rows || !rows->active() || rows->isEmpty())
        return -1;
    // Record numbers count from 1 and rows from 0: record 1 is row 0.
    return rows->displayRecNo() - 1;
}

void ProtocolCardModel::setCurrentRow(int row)
{
    orv::DataSet *rows = dataSet();
    // A row that is already current is not set again, so a listener that answers currentRowChanged
    // with the same row moves nothing.
    if (rows && rows->active() && row >= 0 && row < rows->displayCount() && row != currentRow())
        rows->setRecNo(row + 1);
}

int ProtocolCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

QVariant ProtocolCardModel::data(const QModelIndex &, int) const
{
    // The delegate reads the row's fields itself.
    return {};
}

Qt::ItemFlags ProtocolCardModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ProtocolCardModel::reset()
{
    const orv::DataSet *rows = dataSet();
    if (signalsBlocked() || (rows && rows->controlsDisabled()))
        return;
    beginResetModel();
    m_rowCount = rows && rows->active() ? rows->displayCount() : 0;
    endResetModel();
    emit currentRowChanged(currentRow());
}

void ProtocolCardModel::scrolled()
{
    const orv::DataSet *rows = dataSet();
    // If 4 rows are cached and the dataset now has 5, the views need a reset; reset() announces
    // the cursor itself, hence the return.
    if (rows && rows->active() && rows->displayCount() != m_rowCount) {
        reset();
        return;
    }
    emit currentRowChanged(currentRow());
}
