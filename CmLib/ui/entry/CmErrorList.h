/*
 * Holds the findings of an evaluation in two levels: TCmErrorList owns one TCmErrors per entry,
 * and each of those holds its field's TCmError values in the order reported.
 */
#pragma once

#include "CmLib/ui/entry/CmError.h"

#include <memory>
#include <vector>

// The findings of one field (its name kept upper-cased).
class TCmErrors
{
public:
    explicit TCmErrors(const QString &fieldName) : m_fieldName(fieldName.toUpper()) {}

    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name.toUpper(); }

    int GetCount() const { return int(m_errors.size()); }
    // An index out of range throws here, while Delete does not check its index.
    const TCmError &GetError(int index) const { return m_errors.at(std::size_t(index)); }
    void Add(const TCmError &error) { m_errors.push_back(error); }
    void Delete(int index) { m_errors.erase(m_errors.begin() + index); }
    void Clear() { m_errors.clear(); }

private:
    QString m_fieldName;
    std::vector<TCmError> m_errors;
};

// The findings of an evaluation, one entry per field that reported something.
class TCmErrorList
{
public:
    // No search for an existing entry is made, so the same field added twice gets two entries.
    TCmErrors *Add(const QString &fieldName);
    int Count() const { return int(m_items.size()); }
    TCmErrors *Item(int index) const { return m_items.at(std::size_t(index)).get(); }
    void Delete(int index);
    // Frees the entries, so pointers got from Add or Item end here.
    void Clear() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<TCmErrors>> m_items;
};
