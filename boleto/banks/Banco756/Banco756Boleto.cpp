// Bank 756 boleto rules: the check digit of the nosso número over agency, payee code and
// number with the weights 3, 7, 9, 1.
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco756 {
namespace {

QString codigoCedente(const TgbTitulo &t)
{
    return t.Cedente().CodigoCedente + t.Cedente().DigitoCodigoCedente;
}

} // namespace

// The digit is over 21 places, agency (4), payee code and its digit (10) and the nosso número
// (7), weighted 3, 7, 9, 1 from the right; a character that is not a digit counts as 0, and a
// remainder of 0 or 1 gives 0.
char16_t digitoNossoNumero(const TgbTitulo &t)
{
    constexpr int kPesos[] = {3, 7, 9, 1};
    const TgbCedente &cedente = t.Cedente();
    const comum::Numeros numeros({{cedente.ContaBancaria().CodigoAgencia, 4},
                                  {cedente.CodigoCedente, 10, cedente.DigitoCodigoCedente},
                                  {t.NossoNumero, 7}});
    const QStringView digitos = numeros.view();
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i) {
        const unsigned digito = digitos[digitos.size() - 1 - i].unicode() - u'0';
        soma += (digito <= 9 ? static_cast<int>(digito) : 0) * kPesos[i % 4];
    }
    const int resto = soma % 11;
    return static_cast<char16_t>(u'0' + (resto <= 1 ? 0 : 11 - resto));
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return QString(QChar(digitoNossoNumero(t)));
}

// The code and its digit fill 7 places. The nosso número's digit is computed over them as the
// title holds them (in 10 places): a code cut to fit would be another payee's, and the digit not
// the one of the code the barcode holds. So a code wider than the places its digit leaves is
// refused, not cut.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbCedente &c = t.Cedente();
    const cnab::ParteNumero digito(c.DigitoCodigoCedente, "DigitoCodigoCedente", 1);
    const cnab::ParteNumero codigo(c.CodigoCedente, "CodigoCedente", 7 - static_cast<int>(digito.digitos().size()));
    const comum::Numeros numeros({{t.Carteira, 1, "Carteira"},
                                  {c.ContaBancaria().CodigoAgencia, 4, "CodigoAgencia"},
                                  {t.Carteira, 2, "Carteira"},
                                  {codigo.digitos(), 7, digito.digitos()},
                                  {t.NossoNumero, 7, "NossoNumero"}});
    return numeros.view() + CalcularDigitoNossoNumero(t) + u"001";
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    t.setLocalPagamento(QStringLiteral("PAGÁVEL PREFERENCIALMENTE NO SICOOB"));
    agenciaCodigoCedente = t.Cedente().ContaBancaria().CodigoAgencia + u'/' + codigoCedente(t);
    nossoNumero = right0(t.NossoNumero, 7) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = left(t.Carteira, 1);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco756
