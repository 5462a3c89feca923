#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstdint>
#include <initializer_list>

// Check-digit rules more than one bank uses, over digits only. A writer asks for a check digit
// on every line, so the digits are laid out in place and the result comes back as a character
// or a number: a bank's rule makes no string until its caller wants one.
namespace orv::comum {

// Where a number stands in its places: right-aligned (as FormatarCampo writes a number), or a
// number the bank gave left-aligned with "0" after it.
enum class Alinhamento : std::uint8_t { Direita, Esquerda };

// A number right-aligned with "0" to its width (as FormatarCampo writes it); a number kept in
// two texts (a payee's code and its digit, `seguido`) is formatted as the two side by side, each
// trimmed first as it would be on its own, as a writer's field takes them
// (cnab::numeroEmPartes). Given the fields they are named by, a part holding anything but
// digits is refused naming its field, as the writer's field refuses it (cnab::ParteNumero): a
// barcode is digits only, so every title field a free field takes is named. Without names, a
// check-digit rule counts such a character as its own rule says.
struct Numero
{
    Numero(QStringView valor, int largura) : valor(valor), largura(largura) {}
    Numero(QStringView valor, int largura, const char *campo, Alinhamento alinhamento = Alinhamento::Direita)
        : valor(valor), largura(largura), campo(campo), alinhamento(alinhamento)
    {
    }
    Numero(QStringView valor, int largura, QStringView seguido, const char *campo = nullptr,
           const char *campoSeguido = nullptr)
        : valor(valor), largura(largura), seguido(seguido), campo(campo), campoSeguido(campoSeguido)
    {
    }

    QStringView valor;
    int largura;
    QStringView seguido = {};
    const char *campo = nullptr;
    const char *campoSeguido = nullptr;
    Alinhamento alinhamento = Alinhamento::Direita;
};

// Numbers side by side: the digits a check digit or a free field is made of.
class Numeros
{
public:
    Numeros(std::initializer_list<Numero> partes);

    QStringView view() const { return QStringView(m_digitos, m_tamanho); }
    QString toString() const { return view().toString(); }

private:
    static constexpr qsizetype kCapacidade = 48;
    char16_t m_digitos[kCapacidade];
    qsizetype m_tamanho = 0;
};

// Modulo 11 with weights 2 to 7 in remainder mode: a remainder of 0 gives "0", of 1 the
// letter "P", any other r the digit 11 - r (banks 237 and 336).
char16_t digitoModulo11Base7P(QStringView digitos);

// A check digit's character ("0" to "9", or "P") as a text a record's field views: it lives as
// long as the program.
inline QStringView textoDigito(char16_t digito)
{
    static constexpr char16_t kDigitos[] = u"0123456789P";
    return QStringView(kDigitos + (digito == u'P' ? 10 : digito - u'0'), 1);
}

// Two digits: k1 by modulo 10, then modulo 11 (weights 2 to 7) of the digits and k1. A
// remainder of 1 has no second digit, so k1 moves up by one (9 to 0) and is tried again
// (banks 021, 041 and 070). Given as the number of two places they write (k1 * 10 + k2).
int digitosModulo10e11(QStringView digitos);

// Two digits given as the number of two places, as their text ("05" for 5).
QString textoDoisDigitos(int digitos);

} // namespace orv::comum
