// Bank 409: its boleto rules (the free field ends with the check digit; the printed boleto
// carries the bank's own field and place of payment), its remittance records (the payee's
// agency and account in the header and every detail, the title's instructions in the detail,
// zeros where the others leave blanks, the file's sequence in the trailer) and where its
// return holds what.
#include "boleto/banks/Irmaos400/Irmao.h"
#include "boleto/banks/Irmaos400/Irmaos400.h"

#include "boleto/core/Titulo.h"

namespace orv::banco409 {
namespace {

using irmaos400::Ctx;
using enum CnabFormat;
using V = FieldValue;

QString campoLivre(const TgbTitulo &t)
{
    // The fields first: the digit is computed over the number.
    const QString campo = irmaos400::codigoCedenteENossoNumero(t, 14);
    return campo + t.CalcularDigitoNossoNumero();
}

// Also sets the title's bank field and, when it is the default, its place of payment.
void formatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    t.setUsoDoBanco(QStringLiteral("CVT 7744-5"));
    // Only the library's default gives way to the bank's wording; a place the host set stays.
    if (t.LocalPagamento() == TgbTitulo::defaultLocalPagamento())
        t.setLocalPagamento(
            QStringLiteral("Até o vencimento, pagável em qualquer banco. Após o vencimento, em qualquer agência do Unibanco"));
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = conta.CodigoAgencia + u'/' + conta.NumeroConta + u'-' + conta.DigitoConta;
    nossoNumero = irmaos400::nossoNumeroImpresso(t, 14);
    irmaos400::carteiraEspecie(t, carteira, especie);
}

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},         {toRemessaBaixar, u"02"},    {toRemessaConcederAbatimento, u"04"},
    {toRemessaAlterarVencimento, u"06"}, {toRemessaProtestar, u"09"},
};

V comando(const Ctx &c) { return comum::comandoRemessa(kComandos, c.t); }
V especie(const Ctx &c) { return irmaos400::especie(irmaos400::kEspeciesComRecibo, c.t); }

// The lines as one text, each followed by its line break (CR LF, written as two blanks); the
// field keeps the last characters.
V instrucoes(const Ctx &c)
{
    QString texto;
    for (const QString &linha : c.t.Instrucoes())
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

const Record<Ctx> &header()
{
    static const Record<Ctx> r("409 CNAB400 header", {
        ORV_IRMAOS400_HEADER_1_26,
        rec::field<Ctx>(27, 3, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(30, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::field<Ctx>(31, 6, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::field<Ctx>(37, 1, Text, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::zeros<Ctx>(38, 9),
        ORV_IRMAOS400_HEADER_47_79,
        rec::lit<Ctx>(80, "UNIBANCO"),
        rec::blank<Ctx>(88, 7),
        ORV_IRMAOS400_HEADER_95_108,
        rec::zeros<Ctx>(109, 286),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("409 CNAB400 detalhe", {
        ORV_IRMAOS400_DETALHE_1_17,
        rec::payee<Ctx>(18, 3, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(21, 1, Number, "DigitoAgencia", &comum::cedente::digitoAgencia<Ctx>),
        rec::payee<Ctx>(22, 6, Number, "NumeroConta", &comum::cedente::conta<Ctx>),
        rec::payee<Ctx>(28, 1, Text, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::zeros<Ctx>(29, 9),
        ORV_IRMAOS400_DETALHE_38_62,
        rec::field<Ctx>(63, 11, Number, "NossoNumero", &irmaos400::nossoNumero),
        rec::field<Ctx>(74, 30, RightSpace, "Instrucoes", &instrucoes),
        rec::lit<Ctx>(104, "R$14"),
        ORV_IRMAOS400_DETALHE_108_156(&comando, &especie),
        rec::lit<Ctx>(157, "0100"),
        ORV_IRMAOS400_DETALHE_161_218,
        ORV_SACADO_INSCRICAO_DETALHE_400(Ctx),
        rec::field<Ctx>(235, 30, Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),
        rec::zeros<Ctx>(265, 10),
        rec::field<Ctx>(275, 40, Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),
        rec::field<Ctx>(315, 12, Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),
        ORV_SACADO_CEP_DETALHE_400(Ctx),
        rec::blank<Ctx>(352, 30),
        rec::zeros<Ctx>(382, 13),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("409 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::zeros<Ctx>(2, 390),
        rec::field<Ctx>(392, 3, NumberLastDigits, "SequenciaArquivo", &irmaos400::sequencia),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const irmaos400::Irmao kBanco{
    .codigo = QStringLiteral("409"),
    .nome = QStringLiteral("UNIBANCO"),
    .campoLivre = &campoLivre,
    .formatarBoleto = &formatarBoleto,
    .header = &header,
    .detalhe = &detalhe,
    .trailer = &trailer,
    .retorno = {.sequencia = {392, 394},
                .nossoNumero = {63, 72},
                .conta = {{18, 21}, {22, 27}, 28},
                .iof = false,
                .outrosCreditos = false,
                .motivo = {380, 381},
                .nomeSacado = {347, 376},
                .textoOcorrencia = &textoOcorrencia,
                .textoMotivo = &textoMotivo},
};

} // namespace
} // namespace orv::banco409

TgbBancoModulo TgbBanco409()
{
    return orv::irmaos400::modulo<orv::banco409::kBanco>();
}
