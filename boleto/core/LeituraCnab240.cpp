#include "LeituraCnab240.h"

#include "CnabLine.h"
#include "CnabValues.h"
#include "Titulo.h"

namespace orv {

void lerValoresSegmentoU(const CnabLine &l, TgbTitulo &t)
{
    t.ValorMoraJuros = l.amount(18, 32);
    t.ValorDesconto = l.amount(33, 47);
    t.ValorAbatimento = l.amount(48, 62);
    t.ValorIOF = l.amount(63, 77);
    t.ValorPago = l.amount(78, 92);
    t.ValorOutrasDespesas = cnab::fromCents(cnab::parseIntegerOr(l.view(108, 122).trimmed(), 0));
    t.ValorOutrosCreditos = l.amount(123, 137);
}

} // namespace orv
