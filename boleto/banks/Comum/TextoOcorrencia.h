#pragma once

#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"

#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <iterator>

namespace orv::comum {

// The text a bank gives an occurrence code as a return line holds it: two blanks have none;
// any other code is read as a number (one that is not fails with the conversion error users
// know) and `texto(number)` gives the text of its row, or nullptr for none.
template <class Texto>
QString textoOcorrencia(const QString &codigo, Texto texto)
{
    // Nearly every code is two digits, read here in place: a return asks this of every line.
    if (codigo.size() == 2) {
        const unsigned d1 = codigo[0].unicode() - u'0';
        const unsigned d2 = codigo[1].unicode() - u'0';
        if (d1 <= 9 && d2 <= 9)
            return tableText(texto(static_cast<int>(d1 * 10 + d2)));
    }
    if (codigo == QLatin1StringView("  "))
        return {};
    return tableText(texto(static_cast<int>(cnab::parseInteger(codigo))));
}

// The same over a table of codes and texts.
template <std::size_t N>
QString textoOcorrencia(const QString &codigo, const CodePair<int, const char16_t *> (&tabela)[N])
{
    return textoOcorrencia(codigo, [&](int n) { return lookup(tabela, n, static_cast<const char16_t *>(nullptr)); });
}

// A table of texts in the order of its codes, for the motive fields that hold several codes a
// line: a code is found by halving the table.
template <std::size_t N>
constexpr bool ordenada(const CodePair<int, const char16_t *> (&tabela)[N])
{
    return std::is_sorted(std::begin(tabela), std::end(tabela),
                          [](const auto &a, const auto &b) { return a.key < b.key; });
}

template <std::size_t N>
const char16_t *textoOrdenado(const CodePair<int, const char16_t *> (&tabela)[N], int codigo)
{
    const auto *p = std::lower_bound(std::begin(tabela), std::end(tabela), codigo,
                                     [](const auto &a, int k) { return a.key < k; });
    return p != std::end(tabela) && p->key == codigo ? p->value : nullptr;
}

// The same for a table of the program (its codes mostly of two digits): a two-digit code is
// found by its place in an index made when the program is built. A motive field walks up to
// ten codes a line, where the halving cost more than the rest of the line's reading.
template <const auto &Tabela>
const char16_t *textoOrdenado(int codigo)
{
    static constexpr auto indice = [] {
        std::array<const char16_t *, 100> porCodigo{};
        // From the end, so that the first row of a repeated code wins, as in the halving.
        for (auto r = std::rbegin(Tabela); r != std::rend(Tabela); ++r)
            if (r->key >= 0 && r->key < 100)
                porCodigo[static_cast<std::size_t>(r->key)] = r->value;
        return porCodigo;
    }();
    if (codigo >= 0 && codigo < 100)
        return indice[static_cast<std::size_t>(codigo)];
    return textoOrdenado(Tabela, codigo);
}

// The codes of a motive field that holds several, two characters each from the left: a code
// of two blanks is passed, every other is read as a number (one that is not fails with the
// conversion error) and handed to `visita`.
template <class Visita>
void codigosMotivo(QStringView campo, Visita visita)
{
    for (qsizetype i = 0; i + 1 < campo.size(); i += 2) {
        const QStringView codigo = campo.mid(i, 2);
        const unsigned d1 = codigo[0].unicode() - u'0';
        const unsigned d2 = codigo[1].unicode() - u'0';
        if (d1 <= 9 && d2 <= 9)
            visita(static_cast<int>(d1 * 10 + d2));   // nearly every code: two digits
        else if (codigo != u"  ")
            visita(static_cast<int>(cnab::parseInteger(codigo)));
    }
}

} // namespace orv::comum
