// Bank 389 boleto rules: the account's FAIXA, the carteira and the old number make the
// bank's ten-digit nosso número, checked by modulo 11 together with the agency.
#include "boleto/banks/Banco389/Banco389.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco389 {

void aplicarFaixa(TgbTitulo &t)
{
    // Applied again the rule gives the same ten digits: the last six are the old number.
    // Read in place: a writer asks for it on every title.
    const QStringView faixa = t.LerParametroView(u"FAIXA");
    if (!faixa.trimmed().isEmpty())
        t.NossoNumero = comum::Numeros({{faixa, 2}, {t.Carteira, 2}, {t.NossoNumero, 6}}).toString();
}

char16_t digito(const TgbTitulo &t)
{
    const comum::Numeros digitos({{t.Cedente().ContaBancaria().CodigoAgencia, 4}, {t.NossoNumero, 10}});
    return static_cast<char16_t>(u'0' + DigitoModulo11(digitos.view(), 9));
}

QString CalcularDigitoNossoNumero(TgbTitulo &t)
{
    aplicarFaixa(t);
    return QString(QChar(digito(t)));
}

// The FAIXA's rewrite first: the number and its digit are both of the rewritten number. The
// parts it joins are checked as the title holds them, so that a character is named in its own
// field, not in the number they make.
QString GetCampoLivreCodigoBarra(TgbTitulo &t)
{
    const QStringView faixa = t.LerParametroView(u"FAIXA");
    if (!faixa.trimmed().isEmpty()) {
        cnab::ParteNumero(faixa, "FAIXA");
        cnab::ParteNumero(t.Carteira, "Carteira");
    }
    cnab::ParteNumero(t.NossoNumero, "NossoNumero");
    aplicarFaixa(t);
    const comum::Numeros agenciaNosso(
        {{t.Cedente().ContaBancaria().CodigoAgencia, 4, "CodigoAgencia"}, {t.NossoNumero, 10, "NossoNumero"}});
    const comum::Numeros codigo({{t.Cedente().CodigoCedente, 9, "CodigoCedente"}, {u"2", 1}});
    return agenciaNosso.view() + QChar(digito(t)) + codigo.view();
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + QStringLiteral(" / ")
                           + right0(t.Cedente().CodigoCedente, 9);
    const QString digito = CalcularDigitoNossoNumero(t);
    nossoNumero = right0(t.NossoNumero, 10) + digito;
    carteira = left(t.Carteira, 3);
    especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("DM")
              : t.EspecieDocumento == edDuplicataServico ? QStringLiteral("DS")
                                                         : QString();
}

} // namespace orv::banco389
