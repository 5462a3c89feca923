#pragma once

#include "CmLib/core/framework/Strings.h"

#include <utility>
#include <vector>

namespace orv {

// What a sorted list does with a text it already holds.
enum class Duplicates { Ignore, Accept, Error };

// A string list of its own that can keep itself sorted (letter case ignored).
class StringList : public Strings
{
public:
    int count() const override { return int(m_entries.size()); }
    QString get(int index) const override;
    QObject *object(int index) const override;
    void put(int index, const QString &text) override;
    void putObject(int index, QObject *object) override;
    void insert(int index, const QString &text, QObject *object = nullptr) override;
    void remove(int index) override;
    void clear() override { m_entries.clear(); }
    int add(const QString &text, QObject *object = nullptr) override;
    int indexOf(const QString &text) const override;

    Duplicates duplicates() const { return m_duplicates; }
    void setDuplicates(Duplicates rule) { m_duplicates = rule; }
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // Binary search: true when found; index is the entry found or where text would go.
    bool find(const QString &text, int &index) const;
    void sort();

private:
    std::vector<std::pair<QString, QObject *>> m_entries;
    Duplicates m_duplicates = Duplicates::Ignore;
    bool m_sorted = false;
};

} // namespace orv
