#pragma once

#include "boleto/banks/Comum/Inscricoes.h"

#include "boleto/core/CnabRecord.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

// The payee's fields as the writers' records take them from a context's title `t`, and the
// record number or count a context gives as `numero`.
namespace orv::comum::cedente {

template <class Ctx>
FieldValue inscricao240(const Ctx &c)
{
    return inscricaoCedente240(c.t.Cedente().TipoInscricao);
}

template <class Ctx>
FieldValue inscricao400(const Ctx &c)
{
    return comum::inscricao400(c.t.Cedente().TipoInscricao);
}

// The CPF or CNPJ as its digits.
template <class Ctx>
FieldValue documento(const Ctx &c)
{
    return FieldValue::digitsOf(c.t.Cedente().NumeroCPFCGC);
}

template <class Ctx>
FieldValue nome(const Ctx &c)
{
    return c.t.Cedente().Nome;
}

template <class Ctx>
FieldValue agencia(const Ctx &c)
{
    return c.t.Cedente().ContaBancaria().CodigoAgencia;
}

template <class Ctx>
FieldValue digitoAgencia(const Ctx &c)
{
    return c.t.Cedente().ContaBancaria().DigitoAgencia;
}

template <class Ctx>
FieldValue conta(const Ctx &c)
{
    return c.t.Cedente().ContaBancaria().NumeroConta;
}

template <class Ctx>
FieldValue digitoConta(const Ctx &c)
{
    return c.t.Cedente().ContaBancaria().DigitoConta;
}

template <class Ctx>
FieldValue codigo(const Ctx &c)
{
    return c.t.Cedente().CodigoCedente;
}

template <class Ctx>
FieldValue banco(const Ctx &c)
{
    return c.t.Cedente().ContaBancaria().Banco.Codigo();
}

template <class Ctx>
FieldValue numero(const Ctx &c)
{
    return c.numero;
}

} // namespace orv::comum::cedente
