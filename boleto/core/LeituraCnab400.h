#pragma once

#include "CodeTable.h"
#include "CobrancaTypes.h"

#include <span>

class TgbTitulo;

namespace orv {

class CnabLine;

// The read-back of a CNAB400 remittance detail: most banks write the title's values at the
// same positions (the standard CNAB400 detail); these are the ones that differ by bank.
struct PosicoesRemessa400
{
    int seuNumero;           // 25 positions from here
    int carteira[2];         // first and last
    int fimNomeSacado;       // the payer's name from 235
    int fimRuaSacado;        // the payer's street from 275
    std::span<const CodePair<int, TTipoOcorrencia>> comandos;   // command code → command
};

// The amounts of a CNAB400 return detail where most banks report them: ValorDocumento
// (153-165), ValorIOF (215-227), ValorAbatimento (228-240), ValorDesconto (241-253),
// ValorPago (254-266), ValorMoraJuros (267-279), ValorOutrosCreditos (280-292). A bank that
// reports no IOF there leaves ValorIOF at 0 (lerIOF false).
void lerValoresRetorno400(const CnabLine &linha, TgbTitulo &titulo, bool lerIOF = true);

// The title's own values of the detail (not the payee, which each bank places itself):
// dates with the century always 20, amounts, command, payer and address.
void lerDetalheRemessa400(const CnabLine &linha, const PosicoesRemessa400 &posicoes, TgbTitulo &titulo);

} // namespace orv
