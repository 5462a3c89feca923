#include "BancoReal.h"

#include <CheckDigits.h>
#include <FieldFormatter.h>
#include <Titulo.h>

namespace orv::bancoreal {

QString digito(const TgbTitulo &t, int larguraNossoNumero)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    return CalcularModulo10(right0(t.NossoNumero, larguraNossoNumero) + right0(conta.CodigoAgencia, 4)
                            + right0(conta.NumeroConta, 7));
}

} // namespace orv::bancoreal
