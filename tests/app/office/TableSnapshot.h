#pragma once

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace orv {
class IBDatabase;
}

// Every row of a table keyed by its ID, every column, as it stood when taken; and what
// changed since, one line per change:
//   "8 VODA_PORTADORID: null -> 3"   a column of an existing row
//   "+12"                            a new row (its columns read through row())
//   "-12"                            a row gone
class TableSnapshot
{
public:
    TableSnapshot(orv::IBDatabase &database, const QString &table);

    QStringList changesSince(const TableSnapshot &before) const;
    QStringList columns() const { return m_columns; }
    // A column of a row as the change lines write it ("null", dates as yyyy-MM-dd, blobs as
    // their size in bytes).
    QString text(int id, const QString &column) const;
    QVariant value(int id, const QString &column) const;
    QList<int> ids() const { return m_rows.keys(); }

private:
    static QString shown(const QVariant &value);

    QStringList m_columns;
    QMap<int, QVariantList> m_rows;
};
