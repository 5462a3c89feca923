#pragma once

#include <QtCore/QString>

namespace orv {

class DataSet;
class Field;

// Orders a grid's dataset by a field, as a click on the column's title does. A TCmDataSet
// is reopened with its ORDER BY rewritten to the field's origin (" ASC" or " DESC"; a field
// without origin clears the ordering); a memory table sorts itself on the field, without
// regard to case, and goes to its first record. Other datasets are left as they are
// (answer false).
//
// An edit in progress is posted first, as moving to another record would (it would be lost
// with the closing). When the reopening fails, the previous ordering is put back and the
// dataset opened again with it, and the error goes on to the caller.
bool orderDataSetByField(DataSet *dataSet, const Field *field, bool ascending);

} // namespace orv
