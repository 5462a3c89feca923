// Bank 237 boleto rules: a modulo-11 digit (weights 2 to 7, "P" for a remainder of 1) over
// carteira and nosso número.
#include "boleto/banks/Banco237/Banco237.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

#include <algorithm>

namespace orv::banco237 {

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return QString(QChar(digitoNossoNumero(t)));
}

namespace {

bool soDigitos(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

char16_t digitoNossoNumero(const TgbTitulo &t)
{
    if (!soDigitos(t.Carteira) || !soDigitos(t.NossoNumero))
        return comum::digitoModulo11Base7P(comum::numeros({{t.Carteira, 2}, {t.NossoNumero, 11}})).front().unicode();
    // Digits alone: the thirteen places are the last eleven of the number and the last two of
    // the carteira, weighted 2 to 7 from the right; the zeros before them add nothing.
    int soma = 0;
    const auto somar = [&soma](const QString &digitos, int largura, int peso) {
        const qsizetype fim = digitos.size();
        for (qsizetype i = fim - 1; i >= 0 && i >= fim - largura; --i) {
            soma += (digitos[i].unicode() - u'0') * peso;
            peso = peso < 7 ? peso + 1 : 2;
        }
    };
    somar(t.NossoNumero, 11, 2);
    somar(t.Carteira, 2, 7);   // the twelfth place from the right
    const int r = soma % 11;
    return r == 0 ? u'0' : r == 1 ? u'P' : static_cast<char16_t>(u'0' + 11 - r);
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    return comum::numeros({{conta.CodigoAgencia, 4}, {t.Carteira, 2}, {t.NossoNumero, 11}, {conta.NumeroConta, 7}}) + u'0';
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = right0(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + u'/'
                           + right0(conta.NumeroConta, 7) + u'-' + conta.DigitoConta;
    nossoNumero = right0(t.Carteira, 3) + u'/' + right0(t.NossoNumero, 11) + u'-' + CalcularDigitoNossoNumero(t);
    carteira = right0(t.Carteira, 3);
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco237
