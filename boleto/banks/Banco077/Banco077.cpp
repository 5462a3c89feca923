// Bank 077: the module, its entries by layout and its code texts.
#include "boleto/banks/Banco077/Banco077.h"

#include "boleto/banks/Comum/MotivosTarifas240.h"
#include "boleto/banks/Comum/OcorrenciasRetorno400.h"
#include "boleto/banks/Comum/TextoOcorrencia.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco077 {
namespace {

// The texts word for word as the bank gives them; "04" carries the text of "06".
constexpr comum::OcorrenciaRetorno kOcorrencias[] = {
    {2, u"02-Entrada Confirmada", toRetornoRegistroConfirmado},
    {3, u"03-Entrada Rejeitada", toRetornoRegistroRecusado},
    {4, u"06-Liquidação  normal", toRetornoLiquidado},
    {5, nullptr, toRetornoLiquidado},
    {6, nullptr, toRetornoLiquidado},
};

// Null for a code outside the table. A row found may still have a null text, as 5 and 6 do, so a
// caller must test the row and the text separately.
const comum::OcorrenciaRetorno *ocorrencia(int codigo)
{
    return comum::ocorrenciaNaTabela(codigo, kOcorrencias);
}

} // namespace

QString GetNomeBanco()
{
    return QStringLiteral("INTER");
}

// A layout other than CNAB400 writes nothing and says so only by the answer.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    // Set before the layout is looked at, so the batch's sequence changes even when the answer is
    // false.
    lote.SequenciaArquivo = lote.NumeroRemessa;
    // The layout test comes first and stops the rest: for another layout the caller's list is not
    // even cleared.
    return lote.LayoutArquivo == laCNAB400 && GerarRemessaCNAB400(lote, remessa);
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    return cnab::lerPorTamanho(lote, retorno, {.cnab400 = &LerRetornoCNAB400, .invalido240 = true});
}

// The return reader acts on this event: 4, 5 and 6 all give toRetornoLiquidado and so have their
// paid amount read, while 3 brings in the rejection text. A code such as 7 becomes
// toRetornoOutrasOcorrencias.
TTipoOcorrencia tipoOcorrencia(int codigo)
{
    const comum::OcorrenciaRetorno *o = ocorrencia(codigo);
    return o ? o->tipo : toRetornoOutrasOcorrencias;
}

QString VerificaOcorrenciaOriginal(const QString &codigo)
{
    return comum::textoOcorrencia(codigo, [](int n) -> const char16_t * {
        const comum::OcorrenciaRetorno *o = ocorrencia(n);
        // Null has two sources here, a code outside the table and a row without text;
        // textoOcorrencia gets the same answer for both.
        return o ? o->texto : nullptr;
    });
}

QString VerificaMotivoRejeicaoComando240(const QString &motivo)
{
    return comum::motivoRejeicaoTarifas240(motivo);
}

} // namespace orv::banco077

TgbBancoModulo TgbBanco077()
{
    using namespace orv::banco077;
    // The using directive above lets these entries name the functions unqualified. Each quoted
    // name must stay paired with the function it stands for, as the compiler cannot check the one
    // against the other.
    return {
        ORV_OPERACOES_BANCO,
        .writers = {{"GerarRemessaCNAB400", &GerarRemessaCNAB400}},
        .readers = {{"LerRetornoCNAB400", &LerRetornoCNAB400}},
        .texts = {{"VerificaOcorrenciaOriginal", &VerificaOcorrenciaOriginal},
                  {"VerificaMotivoRejeicaoComando240", &VerificaMotivoRejeicaoComando240}},
        .layouts = layouts(),
    };
}
