#pragma once

#include "boleto/core/Pessoa.h"

// The payee: a person with the code the bank gave it.
class TgbCedente : public TgbPessoa
{
public:
    QString CodigoCedente;
    QString DigitoCodigoCedente;

    void Copiar(const TgbCedente &source);

    bool operator==(const TgbCedente &) const = default;
};
