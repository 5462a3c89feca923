// Bank 033 boleto rules: a modulo-11 check digit over a 12-digit nosso número, or the last
// digit of a number the bank generated with its digit.
#include "boleto/banks/Banco033/Banco033.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco033 {

int valorDigitoNossoNumero(const QString &nossoNumero)
{
    // The zero rule gives 0 for a remainder of 0 or 1, and 11 - 10 = 1 for 10. Formatted in
    // place: a writer asks this of every title.
    QChar texto[12];
    formatarCampoInto(texto, nossoNumero, 12, false, u'0');
    return DigitoModulo11(QStringView(texto, 12), 9);
}

QString digitoNossoNumero(const QString &nossoNumero)
{
    return QString(QChar(u'0' + valorDigitoNossoNumero(nossoNumero)));
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    if (t.NossoNumeroGeradoPeloBanco)
        return t.NossoNumero.isEmpty() ? QStringLiteral("0") : t.NossoNumero.right(1);
    return digitoNossoNumero(t.NossoNumero);
}

QString campoLivre(const TgbTitulo &t, bool nossoNumeroDoBanco)
{
    // The bank's own number holds its digit; the payee's is given it here, once it is digits.
    const comum::Numeros codigoNosso(
        {{u"9", 1}, {t.Cedente().CodigoCedente, 7, "CodigoCedente"}, {t.NossoNumero, nossoNumeroDoBanco ? 13 : 12, "NossoNumero"}});
    const comum::Numeros carteira({{u"0", 1}, {t.Carteira, 3, "Carteira"}});
    if (nossoNumeroDoBanco)
        return codigoNosso.view() + carteira.view();
    return codigoNosso.view() + digitoNossoNumero(t.NossoNumero) + carteira.view();
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return campoLivre(t, t.NossoNumeroGeradoPeloBanco);
}

void formatar(const TgbTitulo &t, bool nossoNumeroDoBanco, QString &agenciaCodigoCedente, QString &nossoNumero,
              QString &carteira, QString &especie)
{
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + QStringLiteral(" / ")
                           + right0(t.Cedente().CodigoCedente, 7);
    nossoNumero = nossoNumeroDoBanco ? right0(t.NossoNumero, 13)
                                     : right0(t.NossoNumero, 12) + u'-' + digitoNossoNumero(t.NossoNumero);
    carteira = left(t.Carteira, 3);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    formatar(t, t.NossoNumeroGeradoPeloBanco, agenciaCodigoCedente, nossoNumero, carteira, especie);
}

QString SomenteNumero(const QString &texto)
{
    return ExtrairDigitos(texto);
}

} // namespace orv::banco033
