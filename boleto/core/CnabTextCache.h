#pragma once

#include <QtCore/QString>

#include <vector>

namespace orv {

// The last text a reader took from each field of a file. The titles of one file repeat most
// of their texts (the payee's, the wallet, the city), and a repeated text shares the string
// made for an earlier line instead of allocating a copy of its own.
class CnabTextCache
{
public:
    // The field's text as a string: the one kept for its position when equal, else a new one.
    QString text(int position, bool trimmed, QStringView value);

private:
    static constexpr int kPositions = 400;
    // On the heap: a reader keeps the cache on its stack.
    std::vector<QString> m_last = std::vector<QString>(2 * kPositions);
};

} // namespace orv
