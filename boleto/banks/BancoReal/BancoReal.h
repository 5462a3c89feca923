#pragma once

#include "boleto/core/OperacoesBanco.h"

// Banks 275 and 356: one CNAB400 remittance, one CNAB400 return and one occurrence table;
// their boleto rules differ.
TgbBancoModulo TgbBanco275();
TgbBancoModulo TgbBanco356();

namespace orv::banco275 {
ORV_DECLARAR_OPERACOES_BANCO("275");
} // namespace orv::banco275

namespace orv::banco356 {
ORV_DECLARAR_OPERACOES_BANCO("356");
} // namespace orv::banco356

namespace orv::bancoreal {

// What the files of the two banks take from each.
struct Banco
{
    QString codigo;
    QString nome;
    // Positions 105-108 of the remittance detail: the carteira right-aligned with zeros in its
    // places, between the bank's fixed characters.
    QStringView antesCarteira;
    int larguraCarteira;
    QStringView depoisCarteira;
};

// The modulo-10 digit over the nosso número (of the bank's width), agency and account.
QString digito(const TgbTitulo &titulo, int larguraNossoNumero);

bool gerarRemessa(const Banco &banco, TgbLoteCobranca &lote, QStringList &remessa);
bool lerRetorno(const Banco &banco, TgbLoteCobranca &lote, const QStringList &retorno);

QList<const RecordLayout *> layouts();

} // namespace orv::bancoreal
