#pragma once

#include <QtCore/QString>

#include <initializer_list>

// Check-digit rules more than one bank uses, over digits only.
namespace orv::comum {

// Numbers side by side in one text, each right-aligned with "0" to its width (as FormatarCampo
// writes them): the digits a check digit or a free field is made of.
struct Numero
{
    const QString &valor;
    int largura;
};
QString numeros(std::initializer_list<Numero> partes);

// Modulo 11 with weights 2 to 7 in remainder mode: a remainder of 0 gives "0", of 1 the
// letter "P", any other r the digit 11 - r (banks 237 and 336). The character of a remainder
// apart, for digits summed in place.
QString digitoModulo11Base7P(const QString &digitos);
char16_t digitoBase7P(int resto);

// A check digit's character ("0" to "9", or "P") as a text a record's field views: it lives as
// long as the program, so a writer gives it without making a string a title.
inline QStringView textoDigito(char16_t digito)
{
    static constexpr char16_t kDigitos[] = u"0123456789P";
    return QStringView(kDigitos + (digito == u'P' ? 10 : digito - u'0'), 1);
}

// Two digits: k1 by modulo 10, then modulo 11 (weights 2 to 7) of the digits and k1. A
// remainder of 1 has no second digit, so k1 moves up by one (9 to 0) and is tried again
// (banks 021 and 041).
QString digitosModulo10e11(const QString &digitos);
// The same two digits as one number, k1 * 10 + k2, for a writer that puts them in its line.
int chaveModulo10e11(QStringView digitos);
// The sums the two digits are made of, for a writer that adds them up in pieces: modulo 10's
// (each digit times 2, 1, 2, ... from the right, the product's digits added) and modulo 11's
// (weights 3 to 7, then 2 again, from the right).
struct SomasModulo10e11
{
    int modulo10 = 0;
    int modulo11 = 0;
};
// Adds the digits of a piece whose last digit stands `lugar` places from the right end of the
// whole; false at a character that is not a digit.
bool somarModulo10e11(SomasModulo10e11 &somas, QStringView digitos, int lugar);
// The two digits of the whole as one number.
int chaveModulo10e11(const SomasModulo10e11 &somas);

// Two check digits given as one number (0 to 99) as their text.
QString doisDigitos(int numero);

} // namespace orv::comum
