#pragma once

#include <Endereco.h>

#include <QtCore/QString>

// The payer's address as the CNAB400 details write it in one field: its parts in order,
// separated by one blank, as far as the bank's layout takes them.
namespace orv::comum {

inline QString ruaNumeroComplemento(const TgbEndereco &e)
{
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

inline QString ruaAteBairro(const TgbEndereco &e)
{
    return ruaNumeroComplemento(e) + u' ' + e.Bairro;
}

inline QString enderecoCompleto(const TgbEndereco &e)
{
    return ruaAteBairro(e) + u' ' + e.Cidade + u' ' + e.Estado();
}

} // namespace orv::comum
