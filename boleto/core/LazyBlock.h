#pragma once

#include <memory>
#include <utility>

namespace orv {

// Members a value rarely uses, kept apart and made on first use: until then they read as their
// defaults and cost one pointer. A copy copies them (a value, not a shared object).
template <class T>
class LazyBlock
{
public:
    LazyBlock() = default;
    LazyBlock(const LazyBlock &other) : m_block(other.m_block ? std::make_unique<T>(*other.m_block) : nullptr) {}
    LazyBlock(LazyBlock &&) noexcept = default;
    LazyBlock &operator=(const LazyBlock &other)
    {
        if (this != &other)
            m_block = other.m_block ? std::make_unique<T>(*other.m_block) : nullptr;
        return *this;
    }
    LazyBlock &operator=(LazyBlock &&) noexcept = default;

    bool made() const { return m_block != nullptr; }
    const T &get() const { return m_block ? *m_block : defaults(); }
    T &edit()
    {
        if (!m_block)
            m_block = std::make_unique<T>();
        return *m_block;
    }
    // Sets one member; a default value given to a block never made makes none.
    template <class M, class V>
    void set(M T::*member, V &&value)
    {
        if (!m_block && defaults().*member == value)
            return;
        edit().*member = std::forward<V>(value);
    }
    void reset() { m_block.reset(); }

    // A block never made equals one holding the defaults.
    bool operator==(const LazyBlock &other) const { return get() == other.get(); }

private:
    static const T &defaults()
    {
        static const T values;
        return values;
    }

    std::unique_ptr<T> m_block;
};

} // namespace orv
