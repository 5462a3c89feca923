/*
 * Finds a title's command code in the table the caller passes; without one, the failure message
 * carries the title's NossoNumero and SeuNumero to identify it.
 */
#include "boleto/banks/Comum/ComandoRemessa.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/Titulo.h"

namespace orv::comum {

const char16_t *comandoRemessa(TabelaComandos comandos, const TgbTitulo &t)
{
    const char16_t *codigo = lookup(comandos, t.TipoOcorrencia, static_cast<const char16_t *>(nullptr));
    if (!codigo)
        cnab::falhar(cnab::kOcorrenciaInvalida.toString().arg(t.NossoNumero, t.SeuNumero));
    return codigo;
}

} // namespace orv::comum
