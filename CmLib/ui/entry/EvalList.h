#pragma once

#include "CmLib/ui/entry/EvalClass.h"

#include <memory>
#include <vector>

// The per-field event pair of an evaluation (the field name kept upper-cased).
class TEvalItem
{
public:
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name.toUpper(); }
    // The name the layout editor shows: the field name, or the collection's default.
    QString DisplayName() const { return m_fieldName.isEmpty() ? QStringLiteral("TEvalItem") : m_fieldName; }
    // Assigning copies the field name only.
    void Assign(const TEvalItem &source) { m_fieldName = source.m_fieldName; }

    TOnEvaluate OnBeforeEvaluate;
    TOnEvaluate OnAfterEvaluate;

private:
    QString m_fieldName;
};

class TEvalList
{
public:
    TEvalItem *Add(const QString &fieldName = QString());
    int Count() const { return int(m_items.size()); }
    TEvalItem *Item(int index) const { return m_items.at(std::size_t(index)).get(); }
    // The first item of that field name, without regard to case; none otherwise.
    TEvalItem *FindItem(const QString &name) const;

private:
    std::vector<std::unique_ptr<TEvalItem>> m_items;
};
