#pragma once

#include "boleto/core/Banco.h"

// A bank account; it owns its bank code.
class TgbContaBancaria
{
public:
    TgbBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString NomeCliente;

    void Copiar(const TgbContaBancaria &source) { *this = source; }

    bool operator==(const TgbContaBancaria &) const = default;
};
