#pragma once

#include "../TestSupport.h"

#include <BancoModulo.h>
#include <LoteCobranca.h>

#include <QtCore/QString>

// Titles the bank tests share. Dates are day counts: 45292 is 01/01/2024, 45351 is 29/02/2024.
namespace fixtures {

constexpr orv::DateTime k01012024 = 45292;
constexpr orv::DateTime k29022024 = 45351;

// Registers the library's banks once per test program.
void registerBanks();
// The registered module of a bank ("001", "341").
const TgbBancoModulo &banco(const char *codigo);

// A payer and the bank-independent fields of a title.
TgbTitulo titulo(const QString &banco);

// The payee's inscription, account and codes as a bank's tests give them; a field left out
// stays empty.
struct Conta
{
    QString numeroCPFCGC = {};
    QString agencia = {};
    QString digitoAgencia = {};
    QString numero = {};
    QString digito = {};
    QString codigoCedente = {};
    QString digitoCodigoCedente = {};
};

// titulo(banco) with the payee's account.
TgbTitulo titulo(const QString &banco, const Conta &conta);

using testsupport::failure;

} // namespace fixtures
