#pragma once

#include <QtCore/QString>

namespace orv::comum {

// The general check digit of a barcode as banks 033, 104 and 353 compute it: modulo 11 with
// weights 2 to 9, its remainder r giving 11 - r, and 1 for a remainder of 0, 1 or 10.
QString digitoCodigoBarra(const QString &texto);

} // namespace orv::comum
