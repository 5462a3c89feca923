#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/FieldFormatter.h"

namespace orv::comum {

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
    // Modulo 10 checks the digits (a non-digit fails there). Then the weighted sum of the digits
    // once, k1 taking the weight 2 after them; every writer's title passes here.
    int k1 = DigitoModulo10(digitos);
    int soma = 0;
    int peso = 3;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - u'0') * peso;
        peso = peso < 7 ? peso + 1 : 2;
    }
    for (;;) {
        const int r = (soma + 2 * k1) % 11;
        if (r != 1) {
            const QChar chave[2] = {QChar(u'0' + k1), QChar(u'0' + (r == 0 ? 0 : 11 - r))};
            return QString(chave, 2);
        }
        k1 = (k1 + 1) % 10;
    }
}

} // namespace orv::comum
