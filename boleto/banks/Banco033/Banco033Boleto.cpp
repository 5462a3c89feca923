// Bank 033 boleto rules: a modulo-11 check digit over a 12-digit nosso número, or the last
// digit of a number the bank generated with its digit.
#include "boleto/banks/Banco033/Banco033.h"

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
    const QString nosso = nossoNumeroDoBanco ? right0(t.NossoNumero, 13)
                                             : right0(t.NossoNumero, 12) + digitoNossoNumero(t.NossoNumero);
    return u'9' + right0(t.Cedente().CodigoCedente, 7) + nosso + u'0' + right0(t.Carteira, 3);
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
