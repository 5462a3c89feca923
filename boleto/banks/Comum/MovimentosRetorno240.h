#pragma once

#include "boleto/core/CobrancaTypes.h"

namespace orv::comum {

// The movement codes of a CNAB240 return (segment T, 16-17, as a number) and the events they
// report, as banks 001, 033, 104, 151 and 756 read them. 033 knows only the codes up to 28;
// the others also read the discounts and reversals (36, 37, 43, 44, 45).
enum class Movimentos240 { AteTarifas, ComDescontosEEstornos };

// Any other code is toRetornoOutrasOcorrencias.
TTipoOcorrencia movimentoRetorno240(int codigo, Movimentos240 tabela = Movimentos240::ComDescontosEEstornos);

} // namespace orv::comum
