#include "boleto/core/TextArena.h"

#include <algorithm>

namespace orv {

namespace {

// References a new block starts with: more than it can give out (a text takes at least its
// null), so the count never reaches zero while the arena fills it.
constexpr int kReserve = static_cast<int>(TextArena::kBlockUnits) + 1;

} // namespace

TextArena::~TextArena()
{
    releaseBlock();
}

QString TextArena::copy(QStringView text)
{
    const qsizetype size = text.size();
    // Null and empty texts keep what toString gives them; a text as large as a block is a
    // string of its own.
    if (size == 0 || size >= kBlockUnits / 4)
        return text.toString();
    if (size + 1 > m_left) {
        releaseBlock();
        startBlock();
    }
    char16_t *begin = m_next;
    std::copy_n(text.utf16(), size, begin);
    begin[size] = u'\0';
    m_next += size + 1;
    m_left -= size + 1;
    --m_reserve;   // this text's reference
    return QString(QString::DataPointer(m_block, begin, size));
}

void TextArena::startBlock()
{
    auto [block, data] = Block::allocate(kBlockUnits);
    Q_CHECK_PTR(block);
    block->ref_.storeRelaxed(kReserve);
    m_block = block;
    m_next = data;
    m_left = kBlockUnits;
    m_reserve = kReserve;
}

void TextArena::releaseBlock()
{
    if (!m_block)
        return;
    // What was not given out goes back; the block is freed here when no text holds it.
    if (m_block->ref_.fetchAndAddOrdered(-m_reserve) == m_reserve)
        Block::deallocate(m_block);
    m_block = nullptr;
    m_next = nullptr;
    m_left = 0;
    m_reserve = 0;
}

} // namespace orv
