#pragma once

#include "CobrancaTypes.h"
#include "ContaBancaria.h"
#include "Endereco.h"

// A person or company: payer of a title, or the base of the payee.
class TgbPessoa
{
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCCM;
    QString NumeroCPFCGC;
    QString Nome;
    QString Responsavel;
    QString Tel;
    QString Fax;
    QString Site;
    QString Email;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;
    TTipoInscricao AvalistaTipoInscricao = tiPessoaFisica;
    QString AvalistaNumeroCPFCGC;
    QString AvalistaNome;

    // Copies what the bank modules use; the contact fields stay as they are.
    void Copiar(const TgbPessoa &source);

    bool operator==(const TgbPessoa &) const = default;
};
