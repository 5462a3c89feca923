#pragma once

#include "boleto/banks/Comum/Retorno400.h"
#include "boleto/core/CnabLine.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

struct TgbLoteCobranca;

// The CNAB400 return the five sister banks share: the header tests, the file's date and
// sequence, one title per detail "1" with the bank's event, and what each bank reads where.
namespace orv::irmaos400 {

// Positions first to last; none where `de` is 0.
using Faixa = CnabLine::Faixa;

// Where a bank's return holds what, and its texts.
struct Retorno
{
    Faixa sequencia = {};           // the file's number in the header
    Faixa nossoNumero = {};
    comum::ContaCedente400 conta = {};   // the payee's account in the detail
    bool iof = true;                // 215-227
    bool outrosCreditos = true;     // 280-292
    int despesa = 176;              // 13 positions from here
    Faixa motivo = {};
    Faixa nomeSacado = {};
    QString (*textoOcorrencia)(const QString &codigo) = nullptr;
    // The motive's text; none: the motive itself.
    QString (*textoMotivo)(const QString &motivo) = nullptr;
};

// LerRetornoCNAB400 of the five.
bool lerRetorno400(TgbLoteCobranca &lote, const QStringList &retorno, const QString &codigo, const QString &nome,
                   const Retorno &posicoes);

} // namespace orv::irmaos400
