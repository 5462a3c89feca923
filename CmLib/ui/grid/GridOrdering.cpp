/*
 * Turns a field and a direction into a dataset order, choosing the way by the dataset's class.
 * orderDataSetByField sends a TCmDataSet to reopen, which closes it, replaces its ORDER BY fields
 * and opens it again, while a MemoryDataSet is sorted in place. Both paths hold a ControlsDisabled
 * guard, whose destructor enables the controls again on a normal return and on a throw.
 */
#include "CmLib/ui/grid/GridOrdering.h"

#include "CmLib/core/data/CmDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

namespace orv {

namespace {

// Controls stop following the dataset while it is reordered, and hear of it once.
class ControlsDisabled
{
public:
    explicit ControlsDisabled(DataSet *set) : m_set(set) { set->disableControls(); }
    ~ControlsDisabled() { m_set->enableControls(); }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    DataSet *m_set;
};

void reopen(TCmDataSet *set, const QString &origin, bool ascending)
{
    // Stands outside the try and before anything is changed, so an error here reaches the caller
    // with the ordering untouched.
    set->checkBrowseMode();
    const QString previous = set->OrderByFields();
    const ControlsDisabled disabled(set);
    try {
        set->close();
        set->SetOrderByFields(origin.isEmpty() ? QString() : origin + (ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
        set->open();
    } catch (...) {
        set->SetOrderByFields(previous);
        try {
            if (!set->active())
                set->open();
        } catch (...) {
            // The first error is the one to report; the dataset stays closed.
        }
        throw;
    }
}

} // namespace

bool orderDataSetByField(DataSet *dataSet, const Field *field, bool ascending)
{
    if (!dataSet || !field)
        return false;
    if (auto *table = qobject_cast<TCmDataSet *>(dataSet)) {
        reopen(table, field->origin(), ascending);
        return true;
    }
    if (auto *memory = qobject_cast<MemoryDataSet *>(dataSet)) {
        const ControlsDisabled disabled(memory);
        // The last argument is the reverse of ascending: true sorts downwards.
        memory->sortOnFields(field->fieldName(), true, !ascending);
        memory->first();
        return true;
    }
    return false;
}

} // namespace orv
