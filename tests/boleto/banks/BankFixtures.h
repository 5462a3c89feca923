#pragma once

#include "tests/boleto/TestSupport.h"

#include "boleto/core/BancoModulo.h"
#include "boleto/core/LoteCobranca.h"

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

// titulo(banco) with what some banks need before they write one: 070 a carteira of its own
// and an account digit, 104 a payee code (SICOB's account), 399 its RANGE and the digit of the
// payee's code.
TgbTitulo tituloRemessa(const QString &banco);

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

// Gives the payee the inscription, account and codes.
void definirConta(TgbCedente &cedente, const Conta &conta);
// titulo(banco) with the payee's account.
TgbTitulo titulo(const QString &banco, const Conta &conta);

using testsupport::failure;

// A CNAB400 batch of the titles, dated 29/02/2024, remittance number 7.
TgbLoteCobranca lote400(std::initializer_list<TgbTitulo> titulos);

// The detail line (the file's second) of a bank's remittance of one title.
QString detalheRemessa(const char *banco, const TgbTitulo &titulo);
// The failure of that remittance; empty when it is written.
QString falhaRemessa(const char *banco, const TgbTitulo &titulo);

// A row of a bank's table of detail cases: the title `preparar` changes gives `esperado` at
// `posicao` of its remittance detail.
struct CasoDetalhe
{
    const char *nome;
    void (*preparar)(TgbTitulo &);
    int posicao;
    const char16_t *esperado;
};
void verificarDetalhes(const char *banco, const TgbTitulo &base, std::initializer_list<CasoDetalhe> casos);

// The header tests every CNAB240 return reader makes, each on a copy of a sound file header
// and batch header of the bank: the file code (143), the bank (1-3), the record type (8) and
// the batch ("T01" at 9-11). The file is named "RET240" in the messages.
void falhasCabecalho240(const char *banco, const QString &header, const QString &lote);

// The amounts most CNAB400 returns carry at 153-292, written into a detail line: 1000.00 due,
// no IOF, 10.00 rebate, 5.00 discount, 996.50 paid, 1.50 interest, 3.00 other credits.
QString comValoresRetorno400(QString linha);
// And the title read from such a line.
void esperarValoresRetorno400(const TgbTitulo &titulo);

} // namespace fixtures
