/*
 * Reads a whole database table into memory and lists how a later reading differs from an earlier
 * one. The constructor takes the column names from the system catalogue and selects them in that
 * order, so a name's index in m_columns is also its value's index in a row. Comparison and text
 * lookups pass through value() and then shown().
 */
#include "tests/app/office/TableSnapshot.h"

#include "tests/support/TestDatabase.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

TableSnapshot::TableSnapshot(orv::IBDatabase &database, const QString &table)
{
    // The catalogue pads names with blanks, hence the trim. The table name is compared as a
    // string, so its case must match the catalogue's.
    for (const QVariantList &row : orv::test::selectRows(
             database, QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' "
                                      "order by RDB$FIELD_POSITION")
                           .arg(table)))
        m_columns << row.value(0).toString();
    // The table needs an integer ID column: rows are keyed by it, and a repeated ID would replace
    // the earlier row.
    for (const QVariantList &row :
         orv::test::selectRows(database, QStringLiteral("select %1 from %2").arg(m_columns.join(u','), table)))
        m_rows.insert(row.value(int(m_columns.indexOf(QStringLiteral("ID")))).toInt(), row);
}

QStringList TableSnapshot::changesSince(const TableSnapshot &before) const
{
    QStringList changes;
    for (auto it = before.m_rows.cbegin(); it != before.m_rows.cend(); ++it) {
        if (!m_rows.contains(it.key())) {
            changes << QStringLiteral("-%1").arg(it.key());
            continue;
        }
        for (const QString &column : m_columns) {
            const QString old = before.text(it.key(), column);
            const QString now = text(it.key(), column);
            // Cells are compared as shown, so trailing blanks alone make no change line.
            if (old != now)
                changes << QStringLiteral("%1 %2: %3 -> %4").arg(QString::number(it.key()), column, old, now);
        }
    }
    for (int id : m_rows.keys())
        if (!before.m_rows.contains(id))
            changes << QStringLiteral("+%1").arg(id);
    return changes;
}

QVariant TableSnapshot::value(int id, const QString &column) const
{
    // An unknown ID or column gives an invalid variant, which shown() writes as "null".
    return m_rows.value(id).value(int(m_columns.indexOf(column)));
}

QString TableSnapshot::text(int id, const QString &column) const
{
    return shown(value(id, column));
}

QString TableSnapshot::shown(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return QStringLiteral("%1 bytes").arg(value.toByteArray().size());
    default:
        return value.toString().trimmed();
    }
}
