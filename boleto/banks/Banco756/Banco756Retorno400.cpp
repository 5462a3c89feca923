// Bank 756 CNAB400 return: details "1" between the header and the trailer; the header's mark
// is written with its "Ç".
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/MotivosRejeicao400.h"
#include "boleto/banks/Comum/OcorrenciasRetorno400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco756 {
namespace {

// Fills the payee from a detail line. Only the inscription and the account places come from it:
// the bank code is the module's own and the name is the one abrirRetorno400 returned.
void lerCedente(const CnabLine &l, const QString &banco, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = l.inscricao(2, 3);
    c.NumeroCPFCGC = l.text(4, 17);
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(banco);
    conta.CodigoAgencia = l.text(18, 21);
    conta.DigitoAgencia = l.text(22, 22);
    conta.NumeroConta = l.text(23, 30);
    conta.DigitoConta = l.text(31, 31);
    c.Nome = nome;
}

// Reads one detail into its title. The occurrence is kept both as the two characters of the file
// and as a type, and that type decides further down whether a rejection reason is read.
void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NumeroDocumento = l.text(38, 62);
    t.NossoNumero = l.text(63, 73);
    t.Carteira = l.text(108, 108);
    t.OcorrenciaOriginal = l.text(109, 110);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    // A blank code is no code: the file fails rather than read as "00".
    t.TipoOcorrencia = comum::tipoOcorrenciaRetorno400(static_cast<int>(cnab::parseInteger(l.view(109, 110))),
                                                        comum::kOcorrenciasRetorno400Com05);
    t.DataOcorrencia = l.exigindoData().ddmmyy(111);
    lerValoresRetorno400(l, t);
    t.DataCredito = l.ddmmyyOuZero(176);
    // Amounts stand in the file as whole cents, so "0001250" becomes 12.50; the last argument of
    // integerOr is the amount used when the field gives none.
    t.ValorDespesaCobranca = cnab::fromCents(l.integerOr(182, 188, 0));
    t.ValorOutrasDespesas = cnab::fromCents(l.integerOr(189, 201, 0));
    // Positions 319-320 are taken as a reason only for a refused registration or a refused
    // command; for other occurrences both reason fields stay untouched.
    if (t.TipoOcorrencia == toRetornoRegistroRecusado || t.TipoOcorrencia == toRetornoComandoRecusado) {
        t.MotivoRejeicaoComando = l.text(319, 320);
        const int motivo = static_cast<int>(cnab::parseInteger(l.view(319, 320)));
        const char16_t *texto = lookup(comum::kMotivosRejeicao400, motivo, static_cast<const char16_t *>(nullptr));
        // A reason "NN" that the table lacks is described as "NN - Outros motivos", so the code
        // still reaches the user.
        t.DescricaoMotivoRejeicaoComando = texto ? tableText(texto) : t.MotivoRejeicaoComando + u" - Outros motivos";
    }
}

} // namespace

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // LerRetorno has checked the length and set the layout.
    const QString banco(kCodigo);
    // Must run before the titles are read, as the payee reader needs the name it returns.
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco(),
                                                         .marca = u"02RETORNO01COBRANÇA",
                                                         .cabecalho = {.sequencia = {101, 107}}});
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, banco, nome, p); },
        [](const CnabLine &l, qsizetype, TgbTitulo &t) { lerDetalhe(l, t); });
    return true;
}

} // namespace orv::banco756
