// Bank 104 boleto rules, for each of its two systems.
#include "boleto/banks/Banco104/Banco104.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco104 {
namespace {

// Abbreviations for the printed boleto only; the remittances take their kind code from
// comum::especieRemessa240.
constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edApoliceSeguro, u"AP"},         {edCheque, u"CH"},
    {edDuplicataMercantil, u"DM"},    {edDuplicataMercantialIndicacao, u"DMI"},
    {edDuplicataRural, u"DR"},        {edDuplicataServico, u"DS"},
    {edDuplicataServicoIndicacao, u"DSI"}, {edFatura, u"FAT"},
    {edLetraCambio, u"LC"},           {edMensalidadeEscolar, u"ME"},
    {edNotaCreditoComercial, u"NCC"}, {edNotaCreditoExportacao, u"NCE"},
    {edNotaCreditoIndustrial, u"NCI"}, {edNotaCreditoRural, u"NCR"},
    {edNotaDebito, u"ND"},            {edNotaPromissoria, u"NP"},
    {edNotaPromissoriaRural, u"NPR"}, {edNotaSeguro, u"NS"},
    {edParcelaConsorcio, u"PC"},      {edRecibo, u"RC"},
    {edTriplicataMercantil, u"TM"},   {edTriplicataServico, u"TS"},
};

// The wallets whose SICOB boletos have a barcode.
constexpr int kCarteirasSicob[] = {9, 80, 81, 82, 89};

// Compares text, not a number: "9" matches, while "09" does not and takes the 2 + 8 form of the
// nosso número.
bool carteira9(const QString &carteira)
{
    return numeroCarteira(carteira) == QLatin1StringView("9");
}

// The SIGCB nosso número: the carteira in 2 digits and the number in 15.
QString nossoNumeroSigcb(const TgbTitulo &t)
{
    // "SIG14" with the number 123 gives "14" and "000000000000123", 17 digits.
    return right0(numeroCarteira(t.Carteira), 2) + right0(t.NossoNumero, 15);
}

// One character of the payee's check digit: a longer value would shift the barcode.
void exigirDigitoCedente(const TgbTitulo &t)
{
    const QString &digito = t.Cedente().DigitoCodigoCedente;
    if (digito.size() > 1)
        throw BoletoError(cnab::kValorNaoCabe.toString().arg(digito, QStringLiteral("DigitoCodigoCedente")).arg(1));
}

} // namespace

Modalidade modalidade(const QString &carteira)
{
    // The case of the letters does not matter: "sig14" is SIGCB. An empty text falls to SICOB.
    return carteira.left(3).toUpper() == QLatin1StringView("SIG") ? Modalidade::Sigcb : Modalidade::Sicob;
}

QString numeroCarteira(const QString &carteira)
{
    return ExtrairDigitos(carteira);
}

QString nossoNumeroSicob(const TgbTitulo &t)
{
    // The number 123 becomes "9000000123" here and "8000000123" for the carteira 80. Both forms
    // have 10 digits, the width of the NossoNumero field in the SICOB segment P.
    if (carteira9(t.Carteira))
        return u'9' + right0(t.NossoNumero, 9);
    return right0(numeroCarteira(t.Carteira), 2) + right0(t.NossoNumero, 8);
}

QString operacaoSicob(const TgbTitulo &t)
{
    const QStringView codigo = aparadoCampo(t.Cedente().CodigoCedente);
    // "12345678901" has 11 characters and gives the operation "123"; contaSicob must split at the
    // same place, which leaves it "45678901".
    return codigo.size() == 11 ? codigo.first(3).toString() : QStringLiteral("870");
}

QString contaSicob(const TgbTitulo &t)
{
    const QString &codigo = t.Cedente().CodigoCedente;
    const QStringView aparado = aparadoCampo(codigo);
    return aparado.size() == 11 ? aparado.sliced(3).toString() : right0(codigo, 8);
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    // The digit covers the carteira as well as the number, so moving a title to another carteira
    // can change it.
    const QString numero = modalidade(t.Carteira) == Modalidade::Sigcb ? nossoNumeroSigcb(t) : nossoNumeroSicob(t);
    return CalcularModulo11(numero, 9, false, true);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    if (modalidade(t.Carteira) == Modalidade::Sicob) {
        // Text that is not a number becomes -1, which is in no list, so it ends in the empty
        // result like a carteira outside kCarteirasSicob.
        const std::int64_t carteira = cnab::parseIntegerOr(numeroCarteira(t.Carteira), -1);
        if (std::find(std::begin(kCarteirasSicob), std::end(kCarteirasSicob), carteira) == std::end(kCarteirasSicob))
            return {};
        // The number after the carteira's digits, and the code, which is the operation and the
        // account: each field checked whole.
        cnab::ParteNumero(t.NossoNumero, "NossoNumero");
        const comum::Numeros agencia({{t.Cedente().ContaBancaria().CodigoAgencia, 4, "CodigoAgencia"}});
        cnab::ParteNumero(t.Cedente().CodigoCedente, "CodigoCedente");
        // 10 + 4 + 3 + 8 characters: the 25 of a barcode's free field.
        return nossoNumeroSicob(t) + agencia.view() + operacaoSicob(t) + right0(contaSicob(t), 8);
    }
    // The carteira's two digits go between the number's groups of 3, 3 and 9.
    exigirDigitoCedente(t);
    // The fields are joined in this order into 22 digits: 6 of the code, 1 check digit and 15 of
    // the number. The offsets below depend on these widths.
    const TgbCedente &cedente = t.Cedente();
    const comum::Numeros numeros({{cedente.CodigoCedente, 6, "CodigoCedente"},
                                  {cedente.DigitoCodigoCedente, 1, "DigitoCodigoCedente"},
                                  {t.NossoNumero, 15, "NossoNumero"}});
    const QStringView n = numeros.view().sliced(7);
    const QString c = right0(numeroCarteira(t.Carteira), 2);
    // For the code 123456, digit 7, carteira 14 and number 123456789012345 this is "1234567" "123"
    // "1" "456" "4" "789012345", 24 digits. The check digit over all of them makes 25.
    const QString campo = numeros.view().first(7) + n.first(3) + c[0] + n.sliced(3, 3) + c[1] + n.sliced(6);
    return campo + CalcularModulo11(campo, 9, false, true);
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    // Must come before the next line, which replaces the carteira text with the printed code and
    // loses the "SIG" prefix.
    const Modalidade m = modalidade(carteira);
    carteira = carteira9(t.Carteira) ? QStringLiteral("CR") : QStringLiteral("SR");
    t.setLocalPagamento(QStringLiteral("PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE"));
    const QString agencia = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4);
    if (m == Modalidade::Sicob) {
        // The agency 12, the code 123 and the digit 4 print as "0012.870.00000123-4".
        agenciaCodigoCedente = agencia + u'.' + operacaoSicob(t) + u'.' + contaSicob(t) + u'-'
                               + t.Cedente().DigitoCodigoCedente;
        nossoNumero = nossoNumeroSicob(t) + u'-' + t.CalcularDigitoNossoNumero();
    } else {
        agenciaCodigoCedente = agencia + u'/' + right0(t.Cedente().CodigoCedente, 6) + u'-'
                               + t.Cedente().DigitoCodigoCedente;
        nossoNumero = nossoNumeroSigcb(t) + u'-' + t.CalcularDigitoNossoNumero();
        // Replaces the code set above, which holds for SICOB only. "SIG14" starts with 1 and
        // prints RG, "SIG24" prints SR; a lone "SIG1" is padded to "01" and prints SR too.
        carteira = right0(numeroCarteira(t.Carteira), 2).startsWith(u'1') ? QStringLiteral("RG") : QStringLiteral("SR");
    }
    // A kind missing from kEspecies gets the null default, so it has no abbreviation.
    especie = tableText(lookup(kEspecies, t.EspecieDocumento, static_cast<const char16_t *>(nullptr)));
}

} // namespace orv::banco104
