#pragma once

#include <type_traits>

class TgbTitulo;

// A bank operation on a title. Most only read it; a few change it (a check-digit rule that
// rewrites the nosso número, a free field that marks the title receipt-only), so a bank may
// write either kind. A caller holding the title it may change sees the change; one holding
// it read-only has the operation run on a copy.
template <class R, class... Args>
class OperacaoTitulo
{
public:
    using Alterando = R (*)(TgbTitulo &, Args...);
    using Lendo = R (*)(const TgbTitulo &, Args...);

    OperacaoTitulo() = default;
    OperacaoTitulo(std::nullptr_t) {}
    template <class F>
        requires std::is_convertible_v<F, Alterando>
    OperacaoTitulo(F f) : m_alterando(f) {}
    template <class F>
        requires(!std::is_convertible_v<F, Alterando> && std::is_convertible_v<F, Lendo>)
    OperacaoTitulo(F f) : m_lendo(f) {}

    explicit operator bool() const { return m_alterando || m_lendo; }

    R operator()(TgbTitulo &titulo, Args... args) const
    {
        return m_alterando ? m_alterando(titulo, args...) : m_lendo(titulo, args...);
    }
    R operator()(TgbTitulo &&titulo, Args... args) const { return (*this)(titulo, args...); }
    R operator()(const TgbTitulo &titulo, Args... args) const;

private:
    Alterando m_alterando = nullptr;
    Lendo m_lendo = nullptr;
};
