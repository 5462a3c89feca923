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

QString digitoModulo11Base7P(const QString &digitos)
{
    const int r = RestoModulo11(digitos, 7);
    return QString(r == 0 ? QChar(u'0') : r == 1 ? QChar(u'P') : QChar(u'0' + 11 - r));
}

QString digitosModulo10e11(const QString &digitos)
{
    return doisDigitos(chaveModulo10e11(digitos));
}

int chaveModulo10e11(QStringView digitos)
{
    // Modulo 10 checks the digits (a non-digit fails there). Then the weighted sum of the digits
    // once; every writer's title passes here.
    const int k1 = DigitoModulo10(digitos);
    int soma = 0;
    int peso = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - u'0') * peso;
        peso = peso < 7 ? peso + 1 : 2;
    }
    return chaveDe(k1, soma);
}

int chaveModulo10e11(int soma10, int soma11)
{
    return chaveDe((10 - soma10 % 10) % 10, soma11);
}

QString doisDigitos(int numero)
{
    const QChar texto[2] = {QChar(u'0' + numero / 10), QChar(u'0' + numero % 10)};
    return QString(texto, 2);
}

} // namespace orv::comum
