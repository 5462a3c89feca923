/*
 * Opens, clears, sorts and bulk-fills a table whose rows are held in memory. Opening derives the
 * columns from the fields that are not calculated, and appendRows lays out its values in that same
 * field order, so the two loops must agree. Clearing, sorting and appending each do nothing on an
 * inactive dataset, call checkBrowseMode() before they reach for rows(), change the storage
 * directly and end with a single rowsReset().
 */
#include "platform/db/MemoryDataSet.h"

#include "platform/db/Field.h"
#include "platform/rtl/TextCompare.h"

#include <numeric>

namespace orv {

namespace {

int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    // With one null the subtraction decides: a null and b set gives 0 - 1 = -1, and two nulls give
    // 0.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());  // nulls first
    if (a.typeId() == QMetaType::QString) {
        if (caseInsensitive)
            return compareTextWithoutCase(a.toString(), b.toString());
        return a.toString().compare(b.toString(), Qt::CaseSensitive);
    }
    // Equivalent and unordered values both end as 0, which leaves the decision to the next key.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

} // namespace

MemoryDataSet::MemoryDataSet(QObject *owner)
    : DataSet(owner)
{
}

MemoryDataSet::~MemoryDataSet()
{
    try {
        closeWhileDestroying();
    } catch (...) {
        // Handlers failing on the way out have no one to tell.
    }
}

void MemoryDataSet::internalOpen()
{
    for (int i = 0; i < fieldCount(); ++i) {
        const Field *f = field(i);
        if (f->calculated())
            continue;
        Column column;
        column.name = f->fieldName();
        column.type = f->dataType();
        column.size = f->size();
        columns().append(column);
    }
}

void MemoryDataSet::emptyTable()
{
    if (!active())
        return;
    checkBrowseMode();
    rows().clear();
    rowsReset();
}

void MemoryDataSet::sortOnFields(const QString &fieldNames, bool caseInsensitive, bool descending)
{
    if (!active())
        return;
    checkBrowseMode();
    QList<Field *> keys;
    for (const QString &name : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys << fieldByName(name.trimmed());
    std::vector<Row> &all = rows();
    // Read the keys once per row (calculated fields included), then order the rows.
    std::vector<QVariantList> keyValues(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (Field *key : keys)
            keyValues[i] << valueAtStorageRow(key, int(i));
    // Positions are sorted instead of rows, so keyValues, indexed by the old position, stays valid
    // throughout the sort.
    std::vector<std::size_t> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const int c = compareValues(keyValues[a][k], keyValues[b][k], caseInsensitive);
            // Descending turns the test round, not the order of ties: equal keys keep their
            // earlier order both ways, while nulls move to the end.
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(all.size());
    for (std::size_t index : order)
        sorted.push_back(std::move(all[index]));
    all = std::move(sorted);
    rowsReset();
}

void MemoryDataSet::appendRows(std::vector<QList<QVariant>> values)
{
    if (!active())
        return;
    checkBrowseMode();
    QList<const Field *> dataFields;
    for (int i = 0; i < fieldCount(); ++i)
        if (!field(i)->calculated())
            dataFields << field(i);
    for (QList<QVariant> &row : values) {
        // A short row is filled up with null values and a long one loses its tail, so the loop
        // below can index every data field.
        row.resize(dataFields.size());
        for (qsizetype i = 0; i < dataFields.size(); ++i)
            if (!row[i].isNull())
                row[i] = dataFields[i]->convert(row[i]);
    }
    std::vector<Row> &all = rows();
    all.reserve(all.size() + values.size());
    for (QList<QVariant> &row : values) {
        Row added;
        added.id = newRowId();
        added.values = std::make_unique<QList<QVariant>>(std::move(row));
        all.push_back(std::move(added));
    }
    rowsReset();
}

} // namespace orv
