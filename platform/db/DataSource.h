#pragma once

#include "platform/db/FieldType.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

namespace orv {

class DataLink;
class DataSet;
class Field;

// Connects a dataset to the controls (data links) that show it.
class DataSource : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool AutoEdit READ autoEdit WRITE setAutoEdit)

public:
    std::function<void(DataSource *, Field *)> OnDataChange;
    std::function<void(DataSource *)> OnStateChange;
    std::function<void(DataSource *)> OnUpdateData;

    explicit DataSource(QObject *owner = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }
    void setDataSet(DataSet *dataSet);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    DataSetState state() const;

    // Puts the dataset into edit mode when AutoEdit allows it.
    void edit();

    const QList<DataLink *> &links() const { return m_links; }
    void addLink(DataLink *link);
    void removeLink(DataLink *link);

    // From the dataset.
    bool dataEvent(DataEvent event, Field *field);  // true: a focus request was taken
    void dataSetDestroyed();

private:
    void updateLinkStates();

    QPointer<DataSet> m_dataSet;
    bool m_enabled = true;
    bool m_autoEdit = true;
    DataSetState m_lastState = DataSetState::Inactive;
    QList<DataLink *> m_links;
};

} // namespace orv
