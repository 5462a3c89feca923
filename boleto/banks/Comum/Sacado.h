#pragma once

#include "boleto/core/CnabRecord.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::comum {

// The payer's street, number and complement as one text, the way the banks' files take it; the
// same followed by the district, and by the district, city and state (one blank between parts).
// A record's field takes them from the sources below, which join them where the line is written.
inline QString enderecoSacado(const TgbTitulo &titulo)
{
    const TgbEndereco &e = titulo.Sacado.Endereco;
    return e.Rua + u' ' + e.Numero + u' ' + e.Complemento;
}

inline QString enderecoSacadoAteBairro(const TgbTitulo &titulo)
{
    return enderecoSacado(titulo) + u' ' + titulo.Sacado.Endereco.Bairro;
}

inline QString enderecoSacadoCompleto(const TgbTitulo &titulo)
{
    const TgbEndereco &e = titulo.Sacado.Endereco;
    return enderecoSacadoAteBairro(titulo) + u' ' + e.Cidade + u' ' + e.Estado();
}

// The payer's fields as the writers' records take them from a context's title `t`. The CPF or
// CNPJ and the CEP as their digits: typed with dots and dashes they would lose digits.
namespace sacado {

template <class Ctx>
FieldValue documento(const Ctx &c)
{
    return FieldValue::digitsOf(c.t.Sacado.NumeroCPFCGC);
}

template <class Ctx>
FieldValue nome(const Ctx &c)
{
    return c.t.Sacado.Nome;
}

// enderecoSacado(), enderecoSacadoAteBairro() and enderecoSacadoCompleto() as field values.
template <class Ctx>
FieldValue endereco(const Ctx &c)
{
    const TgbEndereco &e = c.t.Sacado.Endereco;
    return FieldValue::joined(u' ', e.Rua, e.Numero, e.Complemento);
}

template <class Ctx>
FieldValue enderecoAteBairro(const Ctx &c)
{
    const TgbEndereco &e = c.t.Sacado.Endereco;
    return FieldValue::joined(u' ', e.Rua, e.Numero, e.Complemento, e.Bairro);
}

template <class Ctx>
FieldValue enderecoCompleto(const Ctx &c)
{
    const TgbEndereco &e = c.t.Sacado.Endereco;
    return FieldValue::joined(u' ', e.Rua, e.Numero, e.Complemento, e.Bairro, e.Cidade, e.Estado());
}

template <class Ctx>
FieldValue bairro(const Ctx &c)
{
    return c.t.Sacado.Endereco.Bairro;
}

template <class Ctx>
FieldValue cep(const Ctx &c)
{
    return FieldValue::digitsOf(c.t.Sacado.Endereco.CEP());
}

template <class Ctx>
FieldValue cidade(const Ctx &c)
{
    return c.t.Sacado.Endereco.Cidade;
}

template <class Ctx>
FieldValue estado(const Ctx &c)
{
    return c.t.Sacado.Endereco.Estado();
}

} // namespace sacado

} // namespace orv::comum
