// Bank 151: the module and its boleto rules.
#include "boleto/banks/Banco151/Banco151.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"

namespace orv::banco151 {
namespace {

constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edAluguel, u"AL"},          {edApoliceSeguro, u"AP"},      {edContribuicaoConfederativa, u"CC"},
    {edDuplicataMercantil, u"DM"}, {edDuplicataRural, u"DR"},   {edDuplicataServico, u"DS"},
    {edFatura, u"FT"},           {edLetraCambio, u"LC"},        {edNotaDebito, u"ND"},
    {edNotaPromissoria, u"NP"},  {edNotaPromissoriaRural, u"NPR"}, {edNotaSeguro, u"NS"},
    {edRecibo, u"RC"},           {edTriplicataMercantil, u"TM"}, {edTriplicataServico, u"TS"},
};

const QString kInstrucao = QStringLiteral("TEXTO E EMISSÃO DO BOLETO DE RESPONSABILIDADE DO CEDENTE");

bool empresa(const TgbTitulo &t)
{
    return t.Cedente().TipoInscricao == tiPessoaJuridica;
}

// The account's modality: "04" for a company, "01" otherwise.
QString modalidade(const TgbTitulo &t)
{
    return empresa(t) ? QStringLiteral("04") : QStringLiteral("01");
}

int digito(QChar c)
{
    return c.unicode() - u'0';
}

// 10 minus the sum modulo 10, and 0 for a sum of tens.
int complementoDez(int soma)
{
    return (10 - soma % 10) % 10;
}

// The first control digit: weights 2, 1, 2, 1, ...; a product of two digits counts as their sum.
int controle1(const QString &s)
{
    int soma = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int produto = digito(s[i]) * (i % 2 == 0 ? 2 : 1);
        soma += produto >= 10 ? produto - 9 : produto;
    }
    return complementoDez(soma);
}

// The second, modulo 11 with weights 2 to 7 over the text and the first; a remainder of 1 has
// no second digit, so the first moves up by one and is tried again.
QString controles(const QString &s)
{
    int d1 = controle1(s);
    for (;;) {
        const QString texto = s + QString::number(d1);
        int soma = 0;
        int peso = 2;
        for (qsizetype i = texto.size() - 1; i >= 0; --i) {
            soma += digito(texto[i]) * peso;
            peso = peso == 7 ? 2 : peso + 1;
        }
        const int r = soma % 11;
        if (r != 1)
            return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        d1 = (d1 + 1) % 10;
    }
}

} // namespace

QString GetNomeBanco()
{
    return QStringLiteral("Nossa Caixa");
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    static constexpr char16_t kPesos[] = u"31973197319731319731973";
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    const QString s = right0(conta.CodigoAgencia, 4) + modalidade(t) + right0(conta.NumeroConta, 7)
                      + right0(conta.DigitoConta, 1) + QStringLiteral("99") + right0(t.NossoNumero, 7);
    int soma = 0;
    for (qsizetype i = 0; i < s.size(); ++i)
        soma += digito(s[i]) * (kPesos[i] - u'0');
    return QString::number(complementoDez(soma));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    const QString s = comum::Numeros({{u"99", 2},
                                      {t.NossoNumero, 7, "NossoNumero"},
                                      {conta.CodigoAgencia, 4, "CodigoAgencia"},
                                      {empresa(t) ? u"4" : u"1", 1},
                                      {conta.NumeroConta, 6, "NumeroConta"},
                                      {kCodigo, 3}})
                          .toString();
    return s + controles(s);
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 4) + u' ' + modalidade(t) + u' ' + right0(conta.NumeroConta, 7)
                           + u' ' + conta.DigitoConta;
    nossoNumero = QStringLiteral("99") + right0(t.NossoNumero, 7) + u' ' + t.CalcularDigitoNossoNumero();
    carteira = QStringLiteral("CIDENT");
    especie = tableText(lookup(kEspecies, t.EspecieDocumento, static_cast<const char16_t *>(nullptr)));
    // Once per title: formatting it again must not repeat the line.
    if (t.Instrucoes().value(0) != kInstrucao)
        t.setInstrucoes(QStringList{kInstrucao} + t.Instrucoes());
    t.setLocalPagamento(QStringLiteral("PAGUE PREFERENCIALMENTE NO BANCO NOSSA CAIXA S.A."));
}

bool GerarRemessa(TgbLoteCobranca &, QStringList &)
{
    cnab::falhar(cnab::kRemessaIndisponivel.toString().arg(kCodigo, GetNomeBanco()));
}

bool LerRetorno(TgbLoteCobranca &lote, const QStringList &retorno)
{
    // A CNAB400 file sets the layout and is not read.
    return cnab::lerPorTamanho(lote, retorno, {.cnab240 = &LerRetornoCNAB240, .semLeitor = false});
}

} // namespace orv::banco151

TgbBancoModulo TgbBanco151()
{
    using namespace orv::banco151;
    return {ORV_OPERACOES_BANCO, .readers = {{"LerRetornoCNAB240", &LerRetornoCNAB240}}};
}
