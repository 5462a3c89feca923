#pragma once

#include "boleto/core/OperacaoTitulo.h"

#include <QtCore/QString>

// A bank's free field of the barcode as its module hands it out. A barcode and its linha
// digitável are digits only, their check digits computed over digits: whatever a bank's rule
// gives, a free field holding anything else is refused here, the one way out of every module, so
// that a rule that forgot a field's check never prints one. An empty free field (no barcode for
// that carteira) passes.
class OperacaoCampoLivre : public OperacaoTitulo<QString>
{
public:
    using OperacaoTitulo<QString>::OperacaoTitulo;

    QString operator()(TgbTitulo &titulo) const;
    QString operator()(TgbTitulo &&titulo) const { return (*this)(titulo); }
    QString operator()(const TgbTitulo &titulo) const;
};
