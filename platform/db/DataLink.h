#pragma once

#include "platform/db/FieldType.h"

namespace orv {

class DataSet;
class DataSource;
class Field;

// A control's (or a detail dataset's) view of a data source. Notifications arrive through
// the virtual operations; the link tracks whether its dataset is active and editing.
// A link may be removed or the dataset changed while a notification is on its way.
class DataLink
{
public:
    DataLink();
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    DataSource *dataSource() const { return m_dataSource; }
    void setDataSource(DataSource *source);
    DataSet *dataSet() const;
    bool active() const { return m_active; }
    bool editing() const { return m_editing; }
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    // Asks the data source to enter edit mode; true when the dataset is now editing.
    bool edit();
    // Asks the dataset to collect the controls' pending edits.
    void updateRecord();

    // From the data source.
    bool dataEvent(DataEvent event, Field *field);  // true: a focus request was taken
    void updateState();
    void dataSourceDestroyed();

protected:
    virtual void activeChanged() {}
    virtual void editingChanged() {}
    virtual void recordChanged(Field *field) { (void)field; }
    virtual void dataSetChanged() { recordChanged(nullptr); }
    virtual void dataSetScrolled() { dataSetChanged(); }
    virtual void layoutChanged() { dataSetChanged(); }
    virtual void updateData() {}
    virtual void checkBrowseMode() {}
    // True when this link's control took the focus for the field.
    virtual bool focusControl(Field *field) { (void)field; return false; }

private:
    friend class DataSource;
    DataSource *m_dataSource = nullptr;
    bool m_active = false;
    bool m_editing = false;
    bool m_readOnly = false;
    bool m_updating = false;
};

} // namespace orv
