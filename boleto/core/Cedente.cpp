/*
 * Copies the person's part through the base, then each payee field by hand; a new field needs its
 * own line here.
 */
#include "boleto/core/Cedente.h"

void TgbCedente::Copiar(const TgbCedente &source)
{
    TgbPessoa::Copiar(source);
    CodigoCedente = source.CodigoCedente;
    DigitoCodigoCedente = source.DigitoCodigoCedente;
}
