#pragma once

namespace orv {
class DataSet;
}

namespace orv::ui {

// A window that edits the records of one dataset, its active dataset: a data-entry window.
// The find dialogs open such a window to register a new record and then go to the record
// it left current.
class ActiveDataSetWindow
{
public:
    virtual ~ActiveDataSetWindow() = default;
    virtual orv::DataSet *ActiveDataSet() const = 0;
};

} // namespace orv::ui
