#pragma once

#include <cstdint>
#include <initializer_list>

namespace orv {

// A Delphi set of a small enumeration: bit n stands for value n (one byte for up to 8 values).
template <class E>
class EnumSet
{
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits |= bit(v);
    }

    constexpr bool contains(E v) const { return (m_bits & bit(v)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr EnumSet &insert(E v) { m_bits |= bit(v); return *this; }
    constexpr EnumSet &remove(E v) { m_bits &= ~bit(v); return *this; }
    constexpr std::uint32_t bits() const { return m_bits; }
    constexpr bool operator==(const EnumSet &) const = default;

private:
    static constexpr std::uint32_t bit(E v) { return 1u << static_cast<unsigned>(v); }
    std::uint32_t m_bits = 0;
};

} // namespace orv
