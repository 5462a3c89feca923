#pragma once

#include <QtCore/QString>

namespace orv::comum {

// The CNAB240 rejection motives of banks 077 and 756, which name the tariffs charged: two
// blanks have no text; a motive read as a number (0 when it is not one) gives its tariff, and
// any other "Código de rejeição: " + the motive as passed + " não informado no manual do banco".
QString motivoRejeicaoTarifas240(const QString &motivo);

} // namespace orv::comum
