// Bank 341 boleto rules: modulo-10 check digits over agency, account, carteira and nosso número.
#include "boleto/banks/Banco341/Banco341.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco341 {
namespace {

QString agencia(const TgbTitulo &t)
{
    return right0(t.Cedente().ContaBancaria().CodigoAgencia, 4);
}

} // namespace

// Cuts or fills the number to 8 places. A bank-generated number "123456789" gives "12345678" here,
// and its final "9" is what digitoNossoNumero returns.
QString nossoNumero8(const TgbTitulo &t)
{
    return FormatarCampo(t.NossoNumero, 8, t.NossoNumeroGeradoPeloBanco, u'0');
}

// Kinds that share a code can't be told apart when read back: both mercantil kinds go out as "01".
// Any kind without a case of its own becomes "99".
QString codigoEspecie(const TgbTitulo &t)
{
    switch (t.EspecieDocumento) {
    case edDuplicataMercantil:
    case edDuplicataMercantialIndicacao: return QStringLiteral("01");
    case edNotaPromissoria:
    case edNotaPromissoriaRural: return QStringLiteral("02");
    case edNotaSeguro: return QStringLiteral("03");
    case edMensalidadeEscolar: return QStringLiteral("04");
    case edRecibo: return QStringLiteral("05");
    case edContrato: return QStringLiteral("06");
    case edCosseguros: return QStringLiteral("07");
    case edDuplicataServico:
    case edDuplicataServicoIndicacao: return QStringLiteral("08");
    case edLetraCambio: return QStringLiteral("09");
    case edNotaDebito: return QStringLiteral("13");
    default: return QStringLiteral("99");
    }
}

QStringView digitoNossoNumero(const TgbTitulo &t)
{
    // The returned view points into the title's own text or at a literal, so it holds only until
    // NossoNumero is changed.
    if (t.NossoNumeroGeradoPeloBanco)
        return t.NossoNumero.isEmpty() ? QStringView(u"0") : QStringView(t.NossoNumero).right(1);
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    // The widths add up to the 20 digits the check runs over: 4 + 5 + 3 + 8. Changing a width or
    // the order changes the digit.
    const comum::Numeros digitos(
        {{conta.CodigoAgencia, 4}, {conta.NumeroConta, 5}, {t.Carteira, 3}, {t.NossoNumero, 8}});
    return comum::textoDigito(static_cast<char16_t>(u'0' + DigitoModulo10(digitos.view())));
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return digitoNossoNumero(t).toString();
}

// The account's own check closes the field: modulo 10 of agency and account.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    // As nossoNumero8: a number the bank gave stands at the left of its places.
    const comum::Numeros carteiraNosso(
        {{t.Carteira, 3, "Carteira"},
         {t.NossoNumero, 8, "NossoNumero", t.NossoNumeroGeradoPeloBanco ? comum::Alinhamento::Esquerda : comum::Alinhamento::Direita}});
    // Kept apart from the first group because these 9 digits are used twice: as text and as the
    // input of the closing check digit.
    const comum::Numeros agenciaConta(
        {{conta.CodigoAgencia, 4, "CodigoAgencia"}, {conta.NumeroConta, 5, "NumeroConta"}});
    // The field must come to 25 places: 3 + 8, the digit, 4 + 5, the account check and "000".
    return carteiraNosso.view() + digitoNossoNumero(t) + agenciaConta.view()
           + QChar(u'0' + DigitoModulo10(agenciaConta.view())) + u"000";
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    agenciaCodigoCedente = agencia(t) + u'/' + right0(t.Cedente().CodigoCedente, 5) + u'-'
                           + t.Cedente().DigitoCodigoCedente;
    // The digit is asked of the title, while nossoNumero8 supplies only the 8 places before the
    // hyphen.
    nossoNumero = right0(t.Carteira, 3) + u'/' + nossoNumero8(t) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = right0(t.Carteira, 3);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco341
