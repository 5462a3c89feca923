#include "BancoReal.h"

#include "../Comum/Digitos.h"

#include <CheckDigits.h>
#include <FieldFormatter.h>
#include <Titulo.h>

namespace orv::bancoreal {

QString digito(const TgbTitulo &t, int larguraNossoNumero)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    return CalcularModulo10(
        comum::numeros({{t.NossoNumero, larguraNossoNumero}, {conta.CodigoAgencia, 4}, {conta.NumeroConta, 7}}));
}

} // namespace orv::bancoreal
