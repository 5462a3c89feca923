#pragma once

#include <QtCore/QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace orv {

// The RC5 block cipher with 32-bit words (64-bit blocks), as published by Rivest: a key of
// 0 to 256 bytes and 12 rounds by default (RC5-32/12/b). Words are little-endian.
class Rc5
{
public:
    using Block = std::array<std::uint8_t, 8>;

    explicit Rc5(const QByteArray &key, int rounds = 12);

    Block encrypt(const Block &plain) const;
    Block decrypt(const Block &cipher) const;

private:
    int m_rounds;
    std::vector<std::uint32_t> m_s;     // the expanded key table, 2 * (rounds + 1) words
};

} // namespace orv
