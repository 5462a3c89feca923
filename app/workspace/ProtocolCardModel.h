#pragma once

#include <QtCore/QAbstractListModel>

#include <memory>

namespace orv {
class DataSet;
class DataSource;
}

// The rows of a card list as a list model over its dataset: nothing is copied, the card
// delegate reads each row in place. The model follows the dataset (rebuilt, sorted, filtered,
// rows added or removed: reset; the cursor moved: currentRowChanged) and stays still while
// the dataset's controls are disabled.
class ProtocolCardModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit ProtocolCardModel(QObject *parent = nullptr);
    ~ProtocolCardModel() override;

    void setDataSet(orv::DataSet *dataSet);
    orv::DataSet *dataSet() const;

    // The row of the dataset's current record; -1 when none.
    int currentRow() const;
    // Moves the dataset's cursor to a row.
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void currentRowChanged(int row);

private:
    class Link;
    void reset();
    void scrolled();

    std::unique_ptr<orv::DataSource> m_source;
    std::unique_ptr<Link> m_link;
    int m_rowCount = 0;
};
