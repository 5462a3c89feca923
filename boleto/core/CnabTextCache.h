#pragma once

#include <QtCore/QString>

#include <vector>

namespace orv {

// The last text a reader took from each field of a file. The titles of one file repeat most
// of their texts (the payee's, the wallet, the city), and a repeated text shares the string
// made for an earlier line instead of allocating a copy of its own. A field whose text keeps
// changing (the nosso número, the payer's name) is no longer compared after a few lines:
// there a shared string would cost more than a copy.
class CnabTextCache
{
public:
    // The field's text as a string: the one kept for its position when equal, else a new one.
    QString text(int position, bool trimmed, QStringView value);

private:
    static constexpr int kPositions = 400;
    static constexpr int kChangesForUnique = 4;   // lines in a row with another text

    struct Slot
    {
        QString last;
        int changes = 0;
    };

    // On the heap: a reader keeps the cache on its stack.
    std::vector<Slot> m_slots = std::vector<Slot>(2 * kPositions);
};

} // namespace orv
