#pragma once

#include <QtCore/QString>

// Check-digit rules more than one bank uses, over digits only.
namespace orv::comum {

// Modulo 11 with weights 2 to 7 in remainder mode: a remainder of 0 gives "0", of 1 the
// letter "P", any other r the digit 11 - r (banks 237 and 336).
QString digitoModulo11Base7P(const QString &digitos);

// Two digits: k1 by modulo 10, then modulo 11 (weights 2 to 7) of the digits and k1. A
// remainder of 1 has no second digit, so k1 moves up by one (9 to 0) and is tried again
// (banks 021 and 041).
QString digitosModulo10e11(const QString &digitos);

} // namespace orv::comum
