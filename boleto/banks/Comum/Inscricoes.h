#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/CodeTable.h"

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

// The inscription kind of a CNAB240 file: the payee of the headers "1", "2", "3"; the payer
// (and guarantor) of segment Q "1", "2", "9".
inline constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoesCedente240[] = {
    {tiPessoaFisica, u"1"}, {tiPessoaJuridica, u"2"}, {tiOutro, u"3"}};
inline constexpr CodePair<TTipoInscricao, const char16_t *> kInscricoesSacado240[] = {
    {tiPessoaFisica, u"1"}, {tiPessoaJuridica, u"2"}, {tiOutro, u"9"}};

inline const char16_t *inscricaoCedente240(TTipoInscricao tipo)
{
    return lookup(kInscricoesCedente240, tipo, u"3");
}

inline const char16_t *inscricaoSacado240(TTipoInscricao tipo)
{
    return lookup(kInscricoesSacado240, tipo, u"9");
}

} // namespace orv::comum
