/*
 * Computes the check digit of both banks by joining nosso número, agency and account, in that
 * order, and passing the digits to CalcularModulo10.
 */
#include "boleto/banks/BancoReal/BancoReal.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::bancoreal {

QString digito(const TgbTitulo &t, int larguraNossoNumero)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    return CalcularModulo10(
        comum::Numeros({{t.NossoNumero, larguraNossoNumero}, {conta.CodigoAgencia, 4}, {conta.NumeroConta, 7}}).toString());
}

} // namespace orv::bancoreal
