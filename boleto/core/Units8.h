#pragma once

#include <cstdint>
#include <cstring>

// Eight UTF-16 units as one 16-byte vector (the compiler's generic vectors: SSE2 on x86-64,
// NEON on ARM, plain code elsewhere). A line of a CNAB file is 240 or 400 units built and read
// field by field; these take the common case, plain ASCII, eight units a step.
namespace orv::units8 {

using Units = std::int16_t __attribute__((vector_size(16)));

constexpr int kSize = 8;

inline Units load(const char16_t *p)
{
    Units v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store(char16_t *p, Units v)
{
    std::memcpy(p, &v, sizeof v);
}

inline Units splat(char16_t c)
{
    return Units{} + static_cast<std::int16_t>(c);
}

// Whether every lane of a comparison's result is true.
inline bool all(Units mask)
{
    std::uint64_t half[2];
    std::memcpy(half, &mask, sizeof half);
    return (half[0] & half[1]) == ~std::uint64_t{0};
}

// Fills count units with c, eight a step; a run of eight or more ends with a step that
// overlaps the one before instead of unit by unit.
inline void fill(char16_t *out, std::ptrdiff_t count, char16_t c)
{
    if (count < kSize) {
        for (; count > 0; --count)
            *out++ = c;
        return;
    }
    const Units v = splat(c);
    for (std::ptrdiff_t i = 0; i + kSize < count; i += kSize)
        store(out + i, v);
    store(out + count - kSize, v);
}

} // namespace orv::units8
