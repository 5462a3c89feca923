#pragma once

#include "boleto/banks/Comum/Inscricoes.h"
#include "boleto/banks/Comum/Sacado.h"

// What the CNAB400 remittance details of most banks write alike, from a writer's context that
// gives the title `t`.
namespace orv::comum::detalhe400 {

template <class Ctx>
FieldValue sacadoInscricao(const Ctx &c)
{
    return inscricao400(c.t.Sacado.TipoInscricao);
}

template <class Ctx>
FieldValue dataDesconto(const Ctx &c)
{
    return c.t.DataDesconto;
}

template <class Ctx>
FieldValue valorDesconto(const Ctx &c)
{
    return c.t.ValorDesconto;
}

template <class Ctx>
FieldValue valorIOF(const Ctx &c)
{
    return c.t.ValorIOF;
}

template <class Ctx>
FieldValue valorAbatimento(const Ctx &c)
{
    return c.t.ValorAbatimento;
}

} // namespace orv::comum::detalhe400

// Positions 174-218: the discount's date (zeros for none) and amount, the IOF and the rebate.
#define ORV_DESCONTO_DETALHE_400(Ctx)                                                                                \
    rec::field<Ctx>(174, 6, CnabFormat::DdmmyyOrZeros, "DataDesconto", &comum::detalhe400::dataDesconto<Ctx>),      \
        rec::field<Ctx>(180, 13, CnabFormat::Cents, "ValorDesconto", &comum::detalhe400::valorDesconto<Ctx>),       \
        rec::field<Ctx>(193, 13, CnabFormat::Cents, "ValorIOF", &comum::detalhe400::valorIOF<Ctx>),                 \
        rec::field<Ctx>(206, 13, CnabFormat::Cents, "ValorAbatimento", &comum::detalhe400::valorAbatimento<Ctx>)

// Positions 219-234: the payer's inscription ("01", "02", "03") and CPF or CNPJ.
#define ORV_SACADO_INSCRICAO_DETALHE_400(Ctx)                                                                        \
    rec::field<Ctx>(219, 2, CnabFormat::Number, "Sacado.TipoInscricao", &comum::detalhe400::sacadoInscricao<Ctx>),  \
        rec::field<Ctx>(221, 14, CnabFormat::Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>)

// Positions 327-351: the payer's CEP, city and state.
#define ORV_SACADO_CEP_DETALHE_400(Ctx)                                                                              \
    rec::field<Ctx>(327, 8, CnabFormat::LeftZero, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),                 \
        rec::field<Ctx>(335, 15, CnabFormat::Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),          \
        rec::field<Ctx>(350, 2, CnabFormat::RightSpace, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>)

// Positions 219-351: the payer's inscription, CPF or CNPJ, name, address, district, CEP, city
// and state.
#define ORV_SACADO_DETALHE_400(Ctx)                                                                                  \
    ORV_SACADO_INSCRICAO_DETALHE_400(Ctx),                                                                           \
        rec::field<Ctx>(235, 40, CnabFormat::Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),                       \
        rec::field<Ctx>(275, 40, CnabFormat::Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),               \
        rec::field<Ctx>(315, 12, CnabFormat::Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),          \
        ORV_SACADO_CEP_DETALHE_400(Ctx)
