#pragma once

#include "boleto/core/CobrancaTypes.h"
#include "boleto/core/CodeTable.h"

#include <span>

class TgbTitulo;

namespace orv::comum {

using TabelaComandos = std::span<const CodePair<TTipoOcorrencia, const char16_t *>>;

// The code of the title's command in a bank's table. A command the bank has no code for stops
// the file with "Ocorrência inválida em remessa": written with another code, or none, the bank
// would carry out something else.
const char16_t *comandoRemessa(TabelaComandos comandos, const TgbTitulo &titulo);

} // namespace orv::comum
