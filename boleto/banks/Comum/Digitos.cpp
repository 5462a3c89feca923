#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"

namespace orv::comum {
namespace {

// k1 takes the weight 2 after the digits.
int chaveDe(int k1, int soma)
{
    for (;;) {
        const int r = (soma + 2 * k1) % 11;
        if (r != 1)
            return 10 * k1 + (r == 0 ? 0 : 11 - r);
        k1 = (k1 + 1) % 10;
    }
}

} // namespace

QString numeros(std::initializer_list<Numero> partes)
{
    qsizetype tamanho = 0;
    for (const Numero &n : partes)
        tamanho += n.largura;
    QString out(tamanho, Qt::Uninitialized);
    QChar *p = out.data();
    for (const Numero &n : partes) {
        formatarCampoInto(p, n.valor, n.largura, false, u'0');
        p += n.largura;
    }
    return out;
}

char16_t digitoBase7P(int resto)
{
    return resto == 0 ? u'0' : resto == 1 ? u'P' : static_cast<char16_t>(u'0' + 11 - resto);
}

QString digitoModulo11Base7P(const QString &digitos)
{
    return QString(QChar(digitoBase7P(RestoModulo11(digitos, 7))));
}

QString digitosModulo10e11(const QString &digitos)
{
    return doisDigitos(chaveModulo10e11(digitos));
}

int chaveModulo10e11(QStringView digitos)
{
    // Both sums in one pass; every writer's title passes here. A non-digit fails as modulo 10
    // fails on it.
    SomasModulo10e11 somas;
    if (!somarModulo10e11(somas, digitos, 0))
        DigitoModulo10(digitos);
    return chaveModulo10e11(somas);
}

bool somarModulo10e11(SomasModulo10e11 &somas, QStringView digitos, int lugar)
{
    // Six places make a round of both weights: modulo 10's 2, 1 and modulo 11's 3 to 7, 2. A
    // digit times 2 gives the sum of its product's digits from a table.
    static constexpr int kPeso11[6] = {3, 4, 5, 6, 7, 2};
    static constexpr int kDobro[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int volta = lugar % 6;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const unsigned d = digitos[i].unicode() - u'0';
        if (d > 9)
            return false;
        somas.modulo10 += volta % 2 == 0 ? kDobro[d] : static_cast<int>(d);
        somas.modulo11 += static_cast<int>(d) * kPeso11[volta];
        volta = volta == 5 ? 0 : volta + 1;
    }
    return true;
}

int chaveModulo10e11(const SomasModulo10e11 &somas)
{
    return chaveDe((10 - somas.modulo10 % 10) % 10, somas.modulo11);
}

QString doisDigitos(int numero)
{
    const QChar texto[2] = {QChar(u'0' + numero / 10), QChar(u'0' + numero % 10)};
    return QString(texto, 2);
}

} // namespace orv::comum
