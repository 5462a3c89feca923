#pragma once

#include <QtCore/QString>

namespace orv {

// Texts compared without regard to case, in the order of the Portuguese alphabet (Delphi's
// AnsiCompareText under the Brazilian settings): accented letters stand with their letter,
// so "Álvaro" comes before "Bruno", not after "Zélia". Negative, zero or positive.
int compareTextWithoutCase(const QString &a, const QString &b);

} // namespace orv
