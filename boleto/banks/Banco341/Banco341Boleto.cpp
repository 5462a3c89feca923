// Bank 341 boleto rules: modulo-10 check digits over agency, account, carteira and nosso número.
#include "boleto/banks/Banco341/Banco341.h"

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

QString conta(const TgbTitulo &t)
{
    return right0(t.Cedente().ContaBancaria().NumeroConta, 5);
}

} // namespace

QString nossoNumero8(const TgbTitulo &t)
{
    return FormatarCampo(t.NossoNumero, 8, t.NossoNumeroGeradoPeloBanco, u'0');
}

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

// A number the bank generated ends with its check digit; another is checked by modulo 10
// over agency, account, carteira and nosso número.
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    if (t.NossoNumeroGeradoPeloBanco)
        return t.NossoNumero.isEmpty() ? QStringLiteral("0") : t.NossoNumero.right(1);
    return CalcularModulo10(agencia(t) + conta(t) + right0(t.Carteira, 3) + right0(t.NossoNumero, 8));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const QString nn8 = nossoNumero8(t);
    const QString digito = CalcularDigitoNossoNumero(t);
    return right0(t.Carteira, 3) + nn8 + digito + agencia(t) + conta(t)
           + CalcularModulo10(agencia(t) + conta(t)) + QStringLiteral("000");
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    agenciaCodigoCedente = agencia(t) + u'/' + right0(t.Cedente().CodigoCedente, 5) + u'-'
                           + t.Cedente().DigitoCodigoCedente;
    nossoNumero = right0(t.Carteira, 3) + u'/' + nossoNumero8(t) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = right0(t.Carteira, 3);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco341
