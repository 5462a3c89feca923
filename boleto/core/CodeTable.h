#pragma once

#include <QtCore/QString>

#include <span>
#include <string>

// Code tables of the banks (command codes, kinds, occurrence texts, ...) are kept as
// arrays of pairs; these walk them.
namespace orv {

template <class Key, class Value>
struct CodePair
{
    Key key;
    Value value;
};

template <class Key, class Value>
Value lookup(std::span<const CodePair<Key, Value>> table, const Key &key, Value fallback)
{
    for (const CodePair<Key, Value> &p : table)
        if (p.key == key)
            return p.value;
    return fallback;
}

template <class Key, class Value, std::size_t N>
Value lookup(const CodePair<Key, Value> (&table)[N], const Key &key, Value fallback)
{
    return lookup(std::span<const CodePair<Key, Value>>(table), key, fallback);
}

template <class Key, class Value, std::size_t N>
bool contains(const CodePair<Key, Value> (&table)[N], const Key &key)
{
    for (const CodePair<Key, Value> &p : table)
        if (p.key == key)
            return true;
    return false;
}

// A text of a table: the UTF-16 literal as a QString (empty for nullptr). The tables are
// static, so the string refers to the literal instead of copying it.
inline QString tableText(const char16_t *text)
{
    return text ? QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                       std::char_traits<char16_t>::length(text))
                : QString();
}

} // namespace orv
