#pragma once

#include <QtCore/QStringList>

class TgbTitulo;
struct TgbLoteCobranca;

namespace orv {

class CnabLine;

// The amounts of a CNAB240 return's segment U where the banks report them: ValorMoraJuros
// (18-32), ValorDesconto (33-47), ValorAbatimento (48-62), ValorIOF (63-77), ValorPago (78-92),
// ValorOutrasDespesas (108-122, trimmed, a whole number of cents or 0) and ValorOutrosCreditos
// (123-137). The dates around them each bank reads its own way.
void lerValoresSegmentoU(const CnabLine &linha, TgbTitulo &titulo);

// The amounts and the dates of a segment U as most banks give them: DataOcorrencia (138-145,
// "ddmmyyyy", never blank) and DataCredito (146-153, none when its year reads "0000" or the
// field is blank).
void lerSegmentoU(const CnabLine &linha, TgbTitulo &titulo);

// The file's sequence number (184-191) and date (192-199, "ddmmyyyy") from the batch header
// (the second line): blanks read 0, and for the banks that leave them out, zeros too.
void lerHeaderLote240(const QStringList &linhas, TgbLoteCobranca &lote, bool zerosSemValor = false);

} // namespace orv
