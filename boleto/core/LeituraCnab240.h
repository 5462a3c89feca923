#pragma once

class TgbTitulo;

namespace orv {

class CnabLine;

// The amounts of a CNAB240 return's segment U where the banks report them: ValorMoraJuros
// (18-32), ValorDesconto (33-47), ValorAbatimento (48-62), ValorIOF (63-77), ValorPago (78-92),
// ValorOutrasDespesas (108-122, trimmed, a whole number of cents or 0) and ValorOutrosCreditos
// (123-137). The dates around them each bank reads its own way.
void lerValoresSegmentoU(const CnabLine &linha, TgbTitulo &titulo);

} // namespace orv
