// Bank 336 CNAB400 return: details "1"; the header gives only the file's date.
#include "boleto/banks/Banco336/Banco336.h"

#include "boleto/banks/Comum/Retorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco336 {
namespace {

// Fills the payee from the detail itself, since the file's header gives no payee data. The agency
// is a fixed "0001", not read from the line, and the account is changed in place through the
// reference that editarContaBancaria returns.
void lerCedente(const CnabLine &l, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(kCodigo);
    conta.CodigoAgencia = QStringLiteral("0001");
    // The account and its digit in one field: the digit is the last character.
    const QString contaDigito = l.trimmed(18, 29);
    // A blank field leaves account and digit as they were. Otherwise "123456" splits into account
    // "12345" and digit "6"; a single character becomes the digit and the account is left empty.
    if (!contaDigito.isEmpty()) {
        conta.NumeroConta = contaDigito.chopped(1);
        conta.DigitoConta = contaDigito.right(1);
    }
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NumeroDocumento = l.text(38, 62);
    t.NossoNumero = l.text(63, 72);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = descricaoOcorrencia(t.OcorrenciaOriginal);
    t.TipoOcorrencia = tipoOcorrencia(cnab::parseInteger(l.view(109, 110)));
    // This test needs the TipoOcorrencia set just above, so the order matters. The description
    // takes 16 columns from 378 on and so begins with the same two characters as the motive code.
    if (comum::recusado(t.TipoOcorrencia)) {
        t.MotivoRejeicaoComando = l.text(378, 379);
        t.DescricaoMotivoRejeicaoComando = l.text(378, 393);
    }
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t, false);
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(176, 188, 0));
    // A credit date may be zero, while the occurrence date above goes through exigindoData, which
    // demands one.
    t.DataCredito = l.ddmmyyOuZero(296);
}

bool lerCnab400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // The payee's name is the detail's own.
    abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(), .cabecalho = {.data = 125}});
    // The line's index is ignored: here a title is read from its detail alone, with no record
    // after it as in bank 237.
    lerTitulos400(lote, retorno, u"1", &lerCedente, [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace

// Gives the reader by line size a single format, CNAB400, with the bank's name.
bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, cnab::somente400(&lerCnab400, GetNomeBanco()));
}

} // namespace orv::banco336
