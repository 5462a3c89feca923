#pragma once

#include <QtCore/QString>

namespace orv {

// Delphi's FormatMaskText: lays a value into an edit mask ("999.999.999-99;0; ").
// The mask's fields, separated by ";": the mask itself, "0" when the value is stored without
// the mask's literals (any other text, or none, when it is stored with them), and the blank
// character (default "_"). Placeholders are 0 9 # L l A a C c; "\" makes the next character
// a literal, "_" stands for a blank, ">" and "<" turn what follows to upper or lower case and
// "<>" ends that; other characters are literals.
// Without literals, the value's characters fill the placeholders from the left; with them,
// each placeholder takes the value's character at its own position. Placeholders left
// without a character show the blank; characters beyond the last placeholder are dropped.
QString formatMaskText(const QString &editMask, const QString &value);

} // namespace orv
