#pragma once

#include "CmLib/core/framework/OrvJSONArray.h"

#include <QtCore/QStringList>

// An array of texts, written to JSON as an array of strings.
class TOrvJSONStringArray : public TOrvJSONArray
{
    Q_OBJECT

public:
    using TOrvJSONArray::TOrvJSONArray;

    int GetCount() const override { return int(m_items.size()); }
    void SetCount(int count) override { m_items.resize(count); }
    QString Items(int index) const { return m_items.at(index); }
    void SetItem(int index, const QString &text) { m_items[index] = text; }

private:
    QStringList m_items;
};
