#pragma once

#include <functional>
#include <type_traits>

class TClsForm;

// The caller's variable that holds a child window of the menu window: asking twice with the
// same variable is asking for the same child, and the menu window fills and empties the
// variable as the child is made and freed.
class ChildFormVariable
{
public:
    template <class T>
    explicit ChildFormVariable(T *&variable)
        : m_address(&variable),
          m_get([&variable] { return static_cast<TClsForm *>(variable); }),
          m_set([&variable](TClsForm *form) { variable = static_cast<T *>(form); })
    {
        static_assert(std::is_base_of_v<TClsForm, T>, "a child window derives from TClsForm");
    }

    bool operator==(const ChildFormVariable &other) const { return m_address == other.m_address; }

    TClsForm *Get() const { return m_get(); }
    void Set(TClsForm *form) const { m_set(form); }
    void Clear() const { m_set(nullptr); }

private:
    const void *m_address;
    std::function<TClsForm *()> m_get;
    std::function<void(TClsForm *)> m_set;
};
