// Bank 756 boleto rules: the check digit of the nosso número over agency, payee code and
// number with the weights 3, 7, 9, 1.
#include "boleto/banks/Banco756/Banco756.h"

#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

#include <QtCore/QVarLengthArray>

namespace orv::banco756 {
namespace {

QString codigoCedente(const TgbTitulo &t)
{
    return t.Cedente().CodigoCedente + t.Cedente().DigitoCodigoCedente;
}

// The digit is over 21 places, agency (4), payee code and its digit (10) and the nosso número
// (7), weighted 3, 7, 9, 1 from the right; a character that is not a digit counts as 0.
constexpr int kPesos[] = {3, 7, 9, 1};
constexpr int kLarguraNosso = 7;

// The weighted sum of places whose last one is `primeiro` places from the right.
int somaPonderada(const QChar *texto, int largura, int primeiro)
{
    int soma = 0;
    for (int i = 0; i < largura; ++i) {
        const unsigned digito = texto[largura - 1 - i].unicode() - u'0';
        soma += (digito <= 9 ? static_cast<int>(digito) : 0) * kPesos[(primeiro + i) % 4];
    }
    return soma;
}

// The digit of a whole sum: 0 for a remainder of 0 or 1.
char16_t digitoDaSoma(int soma)
{
    const int resto = soma % 11;
    return static_cast<char16_t>(u'0' + (resto <= 1 ? 0 : 11 - resto));
}

} // namespace

int somaCedente(const TgbCedente &cedente)
{
    // The code and its digit joined on the stack.
    QVarLengthArray<QChar, 32> codigo;
    codigo.append(cedente.CodigoCedente.constData(), cedente.CodigoCedente.size());
    codigo.append(cedente.DigitoCodigoCedente.constData(), cedente.DigitoCodigoCedente.size());
    QChar texto[14];
    formatarCampoInto(texto, cedente.ContaBancaria().CodigoAgencia, 4, false, u'0');
    formatarCampoInto(texto + 4, QStringView(codigo.data(), codigo.size()), 10, false, u'0');
    return somaPonderada(texto, 14, kLarguraNosso);
}

char16_t digitoNossoNumero(int somaCedente, const QString &nossoNumero)
{
    QChar texto[kLarguraNosso];
    formatarCampoInto(texto, nossoNumero, kLarguraNosso, false, u'0');
    return digitoDaSoma(somaCedente + somaPonderada(texto, kLarguraNosso, 0));
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return QString(QChar(digitoNossoNumero(somaCedente(t.Cedente()), t.NossoNumero)));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return right0(t.Carteira, 1) + right0(t.Cedente().ContaBancaria().CodigoAgencia, 4) + right0(t.Carteira, 2)
           + right0(codigoCedente(t), 7) + right0(t.NossoNumero, 7) + CalcularDigitoNossoNumero(t)
           + QStringLiteral("001");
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
