#pragma once

#include <QtCore/QString>

namespace orv {
class Field;
}

// SQL literals for statements built as text (duplicate-key test, search conditions).
// Kinds: 0 text, 1 integer, 2 decimal, 3 date, 4 time; any other kind gives "0". Quotes
// inside a text are doubled, so a name like D'Ávila stays one literal. A value that does not
// convert shows "Valor inválido", "Data inválida" or "Hora inválida" in an error box and
// ends the operation silently.
QString FormatValueSql(const QString &value, int kind);

// The literal for a field's type; the value "@" stands for the field's current text.
QString FormatFieldValueSql(orv::Field *field, const QString &value);
