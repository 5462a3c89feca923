#pragma once

#include <CobrancaTypes.h>
#include <CodeTable.h>

// Code tables more than one bank writes, kept once. A table a bank shares with its sister
// banks lives here under the name of what it holds; a bank's own tables stay in its folder.
namespace orv::comum {

// The inscription kind of a CNAB400 detail: "01" a person, "02" a company, "03" another.
inline constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoes400[] = {
    {tiPessoaFisica, u"01"}, {tiPessoaJuridica, u"02"}, {tiOutro, u"03"}};

inline const char16_t *inscricao400(TTipoInscricao tipo)
{
    return lookup(kInscricoes400, tipo, u"03");
}

} // namespace orv::comum
