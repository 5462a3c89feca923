#pragma once

#include <CnabRecord.h>
#include <FieldFormatter.h>
#include <Titulo.h>

namespace orv::comum {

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

// The street, number and complement as one text, the way the banks' files take it (one blank
// between parts), joined where the line is written.
template <class Ctx>
FieldValue endereco(const Ctx &c)
{
    const TgbEndereco &e = c.t.Sacado.Endereco;
    return FieldValue::joined(u' ', e.Rua, e.Numero, e.Complemento);
}

// The same followed by the district, and by the district, city and state, for the banks whose
// address field takes them.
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
