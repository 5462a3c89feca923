#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace orv {
class DataSet;
class Field;
}

namespace orv::ui {

// The texts of the blob fields when editing began (a blob has no old value of its own).
using BlobSnapshot = QList<std::pair<QString, const orv::Field *>>;

BlobSnapshot TakeBlobSnapshot(const orv::DataSet &dataSet);

// The user-log text of the record being inserted or modified: the visible fields that carry a
// value (insert) or changed (modify), one line with "</br>" for line breaks; empty when
// nothing is worth a row. item: the record is an item of another window's record.
QString ChangeLogText(const orv::DataSet &dataSet, bool item, const BlobSnapshot &snapshot);
// The user-log text of the current record before it is deleted.
QString DeleteLogText(const orv::DataSet &dataSet, bool item);

} // namespace orv::ui
