#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One field a label's zoom window lists: its name (kept in upper case), also the item's name.
class TZoomItem
{
public:
    explicit TZoomItem(const QString &dataField = QString()) { SetDataField(dataField); }

    QString DataField() const { return m_dataField; }
    void SetDataField(const QString &name) { m_dataField = name.toUpper(); }
    QString DisplayName() const { return m_dataField; }

private:
    QString m_dataField;
};

// The fields of a label's zoom window, in order.
class TZoomItems
{
public:
    int Count() const { return int(m_items.size()); }
    const TZoomItem &Item(int index) const { return m_items.at(index); }
    TZoomItem &Add(const QString &dataField = QString()) { return m_items.emplace_back(dataField); }
    void Clear() { m_items.clear(); }

private:
    QList<TZoomItem> m_items;
};
