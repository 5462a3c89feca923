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
// (banks 021, 041 and 070).
QString digitosModulo10e11(QStringView digitos);

} // namespace orv::comum
