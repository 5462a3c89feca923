#pragma once

#include "DataLink.h"

namespace orv::ui {
class DataArea;
}

// The link of a data-aware area to its data source: opening or closing the dataset deactivates
// the area, and a change of its editing state activates it exactly while it edits or inserts
// (not while its controls are disabled).
class TAreaDataLink : public orv::DataLink
{
public:
    explicit TAreaDataLink(orv::ui::DataArea *area) : m_area(area) {}

    orv::ui::DataArea *Area() const { return m_area; }
    // The linked dataset's state, or editing without a dataset.
    orv::DataSetState State() const;

protected:
    void activeChanged() override;
    void editingChanged() override;
    void dataSetChanged() override;

private:
    bool follows() const;
    void followEditing();

    orv::ui::DataArea *m_area;
};
