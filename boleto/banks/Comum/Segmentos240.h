#pragma once

#include "boleto/banks/Comum/Inscricoes.h"
#include "boleto/banks/Comum/Sacado.h"

#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"

// What the CNAB240 remittances of the banks write alike in their detail segments. A writer's
// context gives the title `t`, the segment's number within the batch `numero` and the
// title's movement code `comando`.
namespace orv::comum::segmento240 {

template <class Ctx>
FieldValue numero(const Ctx &c)
{
    return c.numero;
}

template <class Ctx>
FieldValue comando(const Ctx &c)
{
    return c.comando;
}

template <class Ctx>
FieldValue sacadoInscricao(const Ctx &c)
{
    return inscricaoSacado240(c.t.Sacado.TipoInscricao);
}

template <class Ctx>
FieldValue dataVencimento(const Ctx &c)
{
    return c.t.DataVencimento;
}

template <class Ctx>
FieldValue valorDocumento(const Ctx &c)
{
    return c.t.ValorDocumento;
}

template <class Ctx>
FieldValue aceite(const Ctx &c)
{
    return c.t.AceiteDocumento == adSim ? u"A" : u"N";
}

template <class Ctx>
FieldValue dataDocumento(const Ctx &c)
{
    return c.t.DataDocumento;
}

// The interest of a day, the amount times the percentage a day, in cents.
template <class Ctx>
FieldValue dataJuros(const Ctx &c)
{
    return c.t.ValorMoraJuros > 0 ? c.t.DataMoraJuros : 0.0;
}

template <class Ctx>
FieldValue valorJuros(const Ctx &c)
{
    return c.t.ValorMoraJuros > 0 ? cnab::productRounded(c.t.ValorDocumento, c.t.ValorMoraJuros) : 0;
}

template <class Ctx>
FieldValue codigoDesconto(const Ctx &c)
{
    return c.t.ValorDesconto > 0 ? u"1" : u"0";
}

template <class Ctx>
FieldValue dataDesconto(const Ctx &c)
{
    return c.t.ValorDesconto > 0 ? c.t.DataDesconto : 0.0;
}

template <class Ctx>
FieldValue valorDesconto(const Ctx &c)
{
    return c.t.ValorDesconto > 0 ? c.t.ValorDesconto : 0;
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

template <class Ctx>
FieldValue codigoDesconto2(const Ctx &c)
{
    return c.t.ValorDesconto2 > 0 ? u"1" : u"0";
}

template <class Ctx>
FieldValue dataDesconto2(const Ctx &c)
{
    return c.t.ValorDesconto2 > 0 ? c.t.DataDesconto2 : 0.0;
}

template <class Ctx>
FieldValue valorDesconto2(const Ctx &c)
{
    return c.t.ValorDesconto2 > 0 ? c.t.ValorDesconto2 : 0;
}

// The fine runs from the day after the due date; its value is a percentage with two decimals
// (2.00 is written 200).
template <class Ctx>
FieldValue codigoMulta(const Ctx &c)
{
    return c.t.ValorMoraMulta > 0 ? u"2" : u"0";
}

template <class Ctx>
FieldValue dataMulta(const Ctx &c)
{
    return c.t.ValorMoraMulta > 0 ? c.t.DataVencimento + 1 : 0.0;
}

template <class Ctx>
FieldValue valorMulta(const Ctx &c)
{
    return c.t.ValorMoraMulta > 0 ? c.t.ValorMoraMulta : 0;
}

} // namespace orv::comum::segmento240

// Positions 1-17 of a detail segment: the bank, batch 1, record type 3, the segment's number,
// its letter and the movement code.
#define ORV_INICIO_SEGMENTO_240(Ctx, banco, letra)                                                    \
    rec::lit<Ctx>(1, banco), rec::lit<Ctx>(4, "0001"), rec::lit<Ctx>(8, "3"),                         \
        rec::field<Ctx>(9, 5, CnabFormat::Number, "NumeroSegmento", &comum::segmento240::numero<Ctx>), \
        rec::lit<Ctx>(14, letra), rec::blank<Ctx>(15, 1),                                             \
        rec::field<Ctx>(16, 2, CnabFormat::Number, "TipoOcorrencia", &comum::segmento240::comando<Ctx>)

// Positions 18-153 of segment Q: the payer, its inscription and its address.
#define ORV_SACADO_SEGMENTO_Q_240(Ctx)                                                                                \
    rec::field<Ctx>(18, 1, CnabFormat::Text, "Sacado.TipoInscricao", &comum::segmento240::sacadoInscricao<Ctx>),     \
        rec::field<Ctx>(19, 15, CnabFormat::Number, "Sacado.NumeroCPFCGC", &comum::sacado::documento<Ctx>),          \
        rec::field<Ctx>(34, 40, CnabFormat::Text, "Sacado.Nome", &comum::sacado::nome<Ctx>),                         \
        rec::field<Ctx>(74, 40, CnabFormat::Text, "Sacado.Endereco", &comum::sacado::endereco<Ctx>),                 \
        rec::field<Ctx>(114, 15, CnabFormat::Text, "Sacado.Endereco.Bairro", &comum::sacado::bairro<Ctx>),           \
        rec::field<Ctx>(129, 8, CnabFormat::LeftZero, "Sacado.Endereco.CEP", &comum::sacado::cep<Ctx>),              \
        rec::field<Ctx>(137, 15, CnabFormat::Text, "Sacado.Endereco.Cidade", &comum::sacado::cidade<Ctx>),           \
        rec::field<Ctx>(152, 2, CnabFormat::RightSpace, "Sacado.Endereco.Estado", &comum::sacado::estado<Ctx>)

// Positions 78-117 of segment P: the due date, the amount, the collecting agency left to the
// bank (zeros, then the bank's literal `digitoAgencia`, " " or "0"), the kind of document by
// the bank's `especie` source, acceptance and the issue date.
#define ORV_DOCUMENTO_SEGMENTO_P_240(Ctx, digitoAgencia, especie)                                                       \
    rec::field<Ctx>(78, 8, CnabFormat::Ddmmyyyy, "DataVencimento", &comum::segmento240::dataVencimento<Ctx>),         \
        rec::field<Ctx>(86, 15, CnabFormat::Cents, "ValorDocumento", &comum::segmento240::valorDocumento<Ctx>),        \
        rec::zeros<Ctx>(101, 5), rec::lit<Ctx>(106, digitoAgencia),                                                   \
        rec::field<Ctx>(107, 2, CnabFormat::Text, "EspecieDocumento", especie),                                      \
        rec::field<Ctx>(109, 1, CnabFormat::Text, "AceiteDocumento", &comum::segmento240::aceite<Ctx>),               \
        rec::field<Ctx>(110, 8, CnabFormat::Ddmmyyyy, "DataDocumento", &comum::segmento240::dataDocumento<Ctx>)

// Positions 118-141 of segment P: interest, "1" with its date (zeros for none) and the interest
// of a day; without interest the bank's code `semJuros` and zeros.
#define ORV_JUROS_SEGMENTO_P_240(Ctx, semJuros)                                                                         \
    rec::field<Ctx>(118, 1, CnabFormat::Text, "CodigoJuros",                                                         \
                    [](const Ctx &c) -> FieldValue { return c.t.ValorMoraJuros > 0 ? u"1" : semJuros; }),              \
        rec::field<Ctx>(119, 8, CnabFormat::DdmmyyyyOrZeros, "DataMoraJuros", &comum::segmento240::dataJuros<Ctx>),   \
        rec::field<Ctx>(127, 15, CnabFormat::Number, "ValorMoraJuros", &comum::segmento240::valorJuros<Ctx>)

// Positions 142-195 of segment P: the discount, "1" with its date (the bank's `dataDesconto`
// source) and amount or "0" and zeros, then the IOF and the rebate.
#define ORV_DESCONTO_SEGMENTO_P_240(Ctx, dataDesconto)                                                                  \
    rec::field<Ctx>(142, 1, CnabFormat::Text, "CodigoDesconto", &comum::segmento240::codigoDesconto<Ctx>),           \
        rec::field<Ctx>(143, 8, CnabFormat::DdmmyyyyOrZeros, "DataDesconto", dataDesconto),                          \
        rec::field<Ctx>(151, 15, CnabFormat::Cents, "ValorDesconto", &comum::segmento240::valorDesconto<Ctx>),        \
        rec::field<Ctx>(166, 15, CnabFormat::Cents, "ValorIOF", &comum::segmento240::valorIOF<Ctx>),                  \
        rec::field<Ctx>(181, 15, CnabFormat::Cents, "ValorAbatimento", &comum::segmento240::valorAbatimento<Ctx>)

// Positions 18-41 of segment R: the second discount, as the first.
#define ORV_DESCONTO2_SEGMENTO_R_240(Ctx)                                                                                 \
    rec::field<Ctx>(18, 1, CnabFormat::Text, "CodigoDesconto2", &comum::segmento240::codigoDesconto2<Ctx>),             \
        rec::field<Ctx>(19, 8, CnabFormat::DdmmyyyyOrZeros, "DataDesconto2", &comum::segmento240::dataDesconto2<Ctx>),  \
        rec::field<Ctx>(27, 15, CnabFormat::Cents, "ValorDesconto2", &comum::segmento240::valorDesconto2<Ctx>)

// Positions 66-89 of segment R: the fine.
#define ORV_MULTA_SEGMENTO_R_240(Ctx)                                                                                   \
    rec::field<Ctx>(66, 1, CnabFormat::Text, "CodigoMulta", &comum::segmento240::codigoMulta<Ctx>),                    \
        rec::field<Ctx>(67, 8, CnabFormat::DdmmyyyyOrZeros, "DataMulta", &comum::segmento240::dataMulta<Ctx>),          \
        rec::field<Ctx>(75, 15, CnabFormat::Cents, "ValorMoraMulta", &comum::segmento240::valorMulta<Ctx>)

// Positions 154-240 of segment Q for a title without a guarantor.
#define ORV_SEM_AVALISTA_SEGMENTO_Q_240(Ctx)                                                                   \
    rec::lit<Ctx>(154, "0"), rec::zeros<Ctx>(155, 15), rec::blank<Ctx>(170, 40), rec::zeros<Ctx>(210, 3),    \
        rec::blank<Ctx>(213, 28)
