// Bank 021 boleto rules: two check digits after the nosso número, and a free field closed by
// a two-digit key whose second digit may push the first up.
#include "boleto/banks/Banco021/Banco021.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco021 {

int DigitosNossoNumero(const TgbTitulo &t)
{
    // Made on the stack: a writer asks for them on every title. The second digit is of the
    // nosso número followed by the first.
    QChar n[9];
    formatarCampoInto(n, t.NossoNumero, 8, false, u'0');
    const int d1 = DigitoModulo11(QStringView(n, 8), 9);
    n[8] = QChar(u'0' + d1);
    return 10 * d1 + DigitoModulo11(QStringView(n, 9), 10);
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return comum::doisDigitos(DigitosNossoNumero(t));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const QString base = right0(t.NossoNumero, 8) + right0(t.Cedente().ContaBancaria().NumeroConta, 11)
                         + QStringLiteral("2") + kCodigo;
    return base + comum::digitosModulo10e11(base);
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    agenciaCodigoCedente = right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + u'/'
                           + right0(t.Cedente().CodigoCedente, 11) + u'-' + t.Cedente().DigitoCodigoCedente;
    nossoNumero = right0(t.NossoNumero, 8) + u'-' + t.CalcularDigitoNossoNumero();
    carteira = right0(t.Carteira, 1);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco021
