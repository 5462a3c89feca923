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

QString digitosModulo10e11(QStringView digitos)
{
    int k1 = DigitoModulo10(digitos);
    // k1 stands after the digits and takes the weight 2: the digits start at 3.
    const int soma = SomaModulo11(digitos, 7, 1);
    int r = (soma + 2 * k1) % 11;
    while (r == 1) {
        k1 = (k1 + 1) % 10;
        r = (soma + 2 * k1) % 11;
    }
    const QChar texto[2] = {QChar(u'0' + k1), QChar(u'0' + (r == 0 ? 0 : 11 - r))};
    return QString(texto, 2);
}

} // namespace orv::comum
