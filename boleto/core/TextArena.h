#pragma once

#include <QtCore/QString>

namespace orv {

// The texts a reader takes from a file, copied one after another into shared blocks instead
// of a block each. A return of 100,000 titles holds half a million texts of a few dozen
// characters; made one by one, each is an allocation, a free and a chunk the allocator walks
// when the batch goes, and that is most of what a read costs besides its fields.
//
// Each text is an ordinary QString over its part of a block (ended by a null, as Qt keeps
// its strings) holding one reference to it: the block is freed with its last text. While the
// arena fills a block it holds a reserve of references, so every text of the block reads as
// shared and any change to one copies it first; when the arena moves on, only the texts'
// own references stay. A text that outlives its batch keeps its block alive: blocks are
// small (4 KB), so a host that keeps a few titles of a large return keeps little besides.
class TextArena
{
public:
    TextArena() = default;
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;
    ~TextArena();

    // The text as a string of its own (a null view gives a null string, an empty one an empty
    // string, as QStringView::toString does).
    QString copy(QStringView text);

    static constexpr qsizetype kBlockUnits = 2048;

private:
    using Block = QTypedArrayData<char16_t>;

    void startBlock();
    void releaseBlock();

    Block *m_block = nullptr;
    char16_t *m_next = nullptr;
    qsizetype m_left = 0;     // units free in the block, its terminators counted
    int m_reserve = 0;        // references held for texts not yet given out
};

} // namespace orv
