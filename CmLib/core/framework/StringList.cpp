/*
 * Holds texts with an object each, either in the order given or sorted without case. While sorted,
 * the binary search in find serves both lookup and insertion, so whatever would place a text by
 * hand is refused. Removing an entry or changing its object stays allowed, since neither disturbs
 * the order.
 */
#include "CmLib/core/framework/StringList.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/TextCompare.h"

#include <algorithm>

namespace orv {

namespace {

// As the memory dataset sorts its texts: without case, in the Portuguese alphabet.
int compareTexts(const QString &a, const QString &b)
{
    return compareTextWithoutCase(a, b);
}

[[noreturn]] void sortedListError()
{
    throw Exception(QStringLiteral("Operation not allowed on sorted list"));
}

} // namespace

QString StringList::get(int index) const
{
    checkIndex(index);
    return m_entries[index].first;
}

QObject *StringList::object(int index) const
{
    checkIndex(index);
    return m_entries[index].second;
}

void StringList::put(int index, const QString &text)
{
    if (m_sorted)
        sortedListError();
    checkIndex(index);
    m_entries[index].first = text;
}

void StringList::putObject(int index, QObject *object)
{
    checkIndex(index);
    m_entries[index].second = object;
}

void StringList::insert(int index, const QString &text, QObject *object)
{
    if (m_sorted)
        sortedListError();
    checkIndex(index, true);
    m_entries.insert(m_entries.begin() + index, {text, object});
}

void StringList::remove(int index)
{
    checkIndex(index);
    m_entries.erase(m_entries.begin() + index);
}

int StringList::add(const QString &text, QObject *object)
{
    // Unsorted lists append at the end and don't look at the duplicates setting.
    if (!m_sorted) {
        m_entries.emplace_back(text, object);
        return count() - 1;
    }
    int index = 0;
    // Even when nothing is found, index comes back as the place where the text keeps the order.
    // With Ignore the existing entry stays as it is and the object passed in is not stored.
    if (find(text, index)) {
        if (m_duplicates == Duplicates::Ignore)
            return index;
        if (m_duplicates == Duplicates::Error)
            throw Exception(QStringLiteral("String list does not allow duplicates"));
    }
    m_entries.insert(m_entries.begin() + index, {text, object});
    return index;
}

int StringList::indexOf(const QString &text) const
{
    if (!m_sorted)
        return Strings::indexOf(text);
    int index = 0;
    return find(text, index) ? index : -1;
}

void StringList::setSorted(bool sorted)
{
    // Sorts only on the change to sorted; switching it off keeps the present order and allows put
    // and insert again.
    if (sorted && !m_sorted)
        sort();
    m_sorted = sorted;
}

bool StringList::find(const QString &text, int &index) const
{
    // Lower bound; with duplicates accepted the first equal entry is the one found.
    bool found = false;
    int low = 0;
    int high = count() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int c = compareTexts(m_entries[middle].first, text);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                found = true;
                // Without accepted duplicates one match is enough, and low = middle ends the loop.
                // Otherwise the search goes on to the left: for "b" in a, b, b, c it matches at 1,
                // tries 0, and ends with index 1.
                if (m_duplicates != Duplicates::Accept)
                    low = middle;
            }
        }
    }
    index = low;
    return found;
}

void StringList::sort()
{
    // Stable, so entries whose texts compare equal, such as those differing only in case, keep
    // their relative order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const auto &a, const auto &b) {
        return compareTexts(a.first, b.first) < 0;
    });
}

} // namespace orv
