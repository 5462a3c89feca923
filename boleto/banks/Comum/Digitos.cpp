#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"

#include <QtCore/QVarLengthArray>
#include <QtCore/QtGlobal>

namespace orv::comum {
namespace {

// A part trimmed as a writer's field takes it; named, one holding anything but digits is refused
// with its field's name, as that field refuses it. Unnamed, it is `semNome`.
QStringView parte(QStringView valor, const char *campo, QStringView semNome)
{
    return campo ? cnab::ParteNumero(valor, campo).digitos() : semNome;
}

} // namespace

Numeros::Numeros(std::initializer_list<Numero> partes)
{
    for (const Numero &n : partes) {
        // The widths are the banks' own constants: more than the room is a fault of the code.
        if (m_tamanho + n.largura > kCapacidade)
            qFatal("comum::Numeros: %lld places do not fit", static_cast<long long>(m_tamanho + n.largura));
        QChar *const destino = reinterpret_cast<QChar *>(m_digitos + m_tamanho);
        if (n.seguido.isEmpty() && !n.campoSeguido) {
            formatarCampoInto(destino, parte(n.valor, n.campo, n.valor), n.largura, n.alinhamento == Alinhamento::Esquerda,
                              u'0');
        } else {
            const QStringView valor = parte(n.valor, n.campo, aparadoCampo(n.valor));
            const QStringView seguido = parte(n.seguido, n.campoSeguido, aparadoCampo(n.seguido));
            QVarLengthArray<QChar, 32> junto;
            junto.append(valor.data(), valor.size());
            junto.append(seguido.data(), seguido.size());
            formatarCampoInto(destino, QStringView(junto.data(), junto.size()), n.largura, false, u'0');
        }
        m_tamanho += n.largura;
    }
}

char16_t digitoModulo11Base7P(QStringView digitos)
{
    const int resto = RestoModulo11(digitos, 7);
    return resto == 0 ? u'0' : resto == 1 ? u'P' : static_cast<char16_t>(u'0' + 11 - resto);
}

int digitosModulo10e11(QStringView digitos)
{
    int k1 = DigitoModulo10(digitos);
    // k1 stands after the digits and takes the weight 2: the digits start at 3.
    const int soma = SomaModulo11(digitos, 7, 1);
    int r = (soma + 2 * k1) % 11;
    while (r == 1) {
        k1 = (k1 + 1) % 10;
        r = (soma + 2 * k1) % 11;
    }
    return k1 * 10 + (r == 0 ? 0 : 11 - r);
}

QString textoDoisDigitos(int digitos)
{
    const QChar texto[2] = {QChar(u'0' + digitos / 10), QChar(u'0' + digitos % 10)};
    return QString(texto, 2);
}

} // namespace orv::comum
