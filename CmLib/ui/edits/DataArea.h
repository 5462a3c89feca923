#pragma once

#include "CmLib/ui/common/CmTypes.h"
#include "CmLib/ui/common/LookUpFunction.h"
#include "platform/db/FieldType.h"

#include <memory>

class QObject;
class QWidget;
class TAreaDataLink;

namespace orv {
class DataSource;
}

namespace orv::ui {

// What the two data-aware areas (the panel TCmArea and the page area TCmPageArea) share: they
// switch the controls of a container with the state of a dataset. Active: the dataset is being
// edited or inserted (or there is none), the managed controls are enabled and the first takes
// the focus; inactive: they are disabled and greyed. Each control chooses through its
// OwnerCommands whether the area manages it (ocDoControl), whether it is editable only while
// inserting (ocInsertOnly), and whether it behaves inversely (ocInverseBehave). The area also
// hands its lookup function on to the lookup edits inside it.
class DataArea
{
public:
    DataArea();
    virtual ~DataArea();
    DataArea(const DataArea &) = delete;
    DataArea &operator=(const DataArea &) = delete;

    bool Active() const { return m_active; }
    virtual void SetActive(bool on);
    orv::DataSource *DataSource() const;
    void SetDataSource(orv::DataSource *source);

    TNotifyEvent BeforeActivate;
    TNotifyEvent AfterActivate;
    TNotifyEvent BeforeDeactivate;
    TNotifyEvent AfterDeactivate;
    TLookUpFunction LookUpFunction;
    TFormClass LookUpFormClass;

    // Switches the controls of a container: active flag, the dataset's state, and whether the
    // first control takes the focus.
    void ApplyState(QWidget *container, bool active, orv::DataSetState state, bool focusFirst) const;

protected:
    // The area as the events' sender, and the container whose controls it switches (none:
    // nothing to switch).
    virtual QObject *AreaObject() = 0;
    virtual QWidget *AreaContainer() = 0;
    // After Active was stored.
    virtual void ActiveStored() {}
    // The state the controls follow: the dataset's, or editing without one.
    orv::DataSetState AreaDataSetState() const;

private:
    void applyToChild(QWidget *child, bool active, orv::DataSetState state) const;

    bool m_active = true;
    std::unique_ptr<TAreaDataLink> m_dataLink;
};

} // namespace orv::ui
