// The CNAB400 return of banks 275 and 356: details "1", each read into a title of its own.
#include "boleto/banks/BancoReal/BancoReal.h"

#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::bancoreal {
namespace {

// The account digit is not in the file: it is computed from the agency and the account.
void lerCedente(const CnabLine &l, const Banco &banco, const QString &nome, TgbCedente &c)
{
    comum::lerCedente400(l, {{19, 22}, {24, 30}, 0}, banco.codigo, nome, c);
    TgbContaBancaria &conta = c.editarContaBancaria();
    c.CodigoCedente = conta.NumeroConta;
    conta.DigitoConta = CalcularModulo11(conta.CodigoAgencia + conta.DigitoAgencia + conta.NumeroConta, 9, false, true);
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NossoNumero = l.text(45, 59);
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = comum::textoOcorrenciaRetorno400(t.OcorrenciaOriginal);
    t.TipoOcorrencia = comum::tipoOcorrenciaRetorno400(static_cast<int>(cnab::parseInteger(l.view(109, 110))));
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    // A title not yet credited has no credit date: zeros or blanks.
    t.DataCredito = l.ddmmyyOuZero(296);
}

} // namespace

bool lerRetorno(const Banco &banco, TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = banco.codigo, .nomeBanco = banco.nome,
                                                         .tamanho400 = true, .cabecalho = {.sequencia = {109, 116}}});
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, banco, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace orv::bancoreal
