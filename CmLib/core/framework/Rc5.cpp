/*
 * Encrypts and decrypts single 8-byte blocks with RC5. The constructor expands the key into a
 * table of words that both directions only read, so one object serves many blocks; chaining and
 * padding are left to the caller.
 */
#include "CmLib/core/framework/Rc5.h"

#include <algorithm>
#include <bit>

namespace orv {

namespace {

constexpr std::uint32_t P32 = 0xB7E15163u;
constexpr std::uint32_t Q32 = 0x9E3779B9u;

std::uint32_t load(const Rc5::Block &b, int at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16
           | std::uint32_t(b[at + 3]) << 24;
}

void store(Rc5::Block &b, int at, std::uint32_t w)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = std::uint8_t(w >> (8 * i));
}

} // namespace

Rc5::Rc5(const QByteArray &key, int rounds)
    : m_rounds(rounds), m_s(2 * (rounds + 1))
{
    // Key bytes are rounded up to whole words, 5 bytes giving 2; an empty key still gets one zero
    // word, which keeps the modulo below from dividing by zero.
    const size_t c = std::max<size_t>(1, (size_t(key.size()) + 3) / 4);
    std::vector<std::uint32_t> l(c, 0);
    // Running from the last byte down puts the first byte lowest: 01 02 03 04 becomes 0x04030201.
    for (qsizetype i = key.size() - 1; i >= 0; --i)
        l[i / 4] = (l[i / 4] << 8) + static_cast<std::uint8_t>(key[i]);

    m_s[0] = P32;
    for (size_t i = 1; i < m_s.size(); ++i)
        m_s[i] = m_s[i - 1] + Q32;

    std::uint32_t a = 0, b = 0;
    size_t i = 0, j = 0;
    // Three passes over the longer array: 12 rounds and a 16-byte key give 3 * 26 = 78 steps.
    for (size_t k = 0; k < 3 * std::max(m_s.size(), c); ++k) {
        a = m_s[i] = std::rotl(m_s[i] + a + b, 3);
        b = l[j] = std::rotl(l[j] + a + b, int((a + b) & 31));
        i = (i + 1) % m_s.size();
        j = (j + 1) % c;
    }
}

Rc5::Block Rc5::encrypt(const Block &plain) const
{
    std::uint32_t a = load(plain, 0) + m_s[0];
    std::uint32_t b = load(plain, 4) + m_s[1];
    for (int r = 1; r <= m_rounds; ++r) {
        a = std::rotl(a ^ b, int(b & 31)) + m_s[2 * r];
        b = std::rotl(b ^ a, int(a & 31)) + m_s[2 * r + 1];
    }
    Block out;
    store(out, 0, a);
    store(out, 4, b);
    return out;
}

Rc5::Block Rc5::decrypt(const Block &cipher) const
{
    std::uint32_t a = load(cipher, 0);
    std::uint32_t b = load(cipher, 4);
    for (int r = m_rounds; r >= 1; --r) {
        // Encryption changed b last, using the new a, so b must be undone first while that a is
        // still at hand.
        b = std::rotr(b - m_s[2 * r + 1], int(a & 31)) ^ a;
        a = std::rotr(a - m_s[2 * r], int(b & 31)) ^ b;
    }
    Block out;
    store(out, 0, a - m_s[0]);
    store(out, 4, b - m_s[1]);
    return out;
}

} // namespace orv
