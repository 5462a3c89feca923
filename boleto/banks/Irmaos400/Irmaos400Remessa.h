#pragma once

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/ComandoRemessa.h"
#include "boleto/banks/Comum/Detalhe400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/LoteCobranca.h"

#include <span>

// The CNAB400 remittance the five sister banks share: a header from the batch's first title, a
// detail per title and a trailer. Each bank's record is a table of its own rows around the
// rows all five write alike (the macros below).
namespace orv::irmaos400 {

// A record being written: its title (the batch's first for the header and trailer), the
// batch and the record's number.
using Ctx = cnab::LinhaSimples;

using Especies = std::span<const CodePair<TEspecieDocumento, const char16_t *>>;

// The title's kind in the bank's table; "00" for a kind it has no code for.
inline FieldValue especie(Especies especies, const TgbTitulo &t)
{
    return lookup(especies, t.EspecieDocumento, u"00");
}

// The kinds of 291, 394 and 745, and those of 320 and 409.
inline constexpr CodePair<TEspecieDocumento, const char16_t *> kEspeciesDuplicataOutros[] = {
    {edDuplicataMercantil, u"01"}, {edOutros, u"07"}};
inline constexpr CodePair<TEspecieDocumento, const char16_t *> kEspeciesComRecibo[] = {
    {edDuplicataMercantil, u"01"}, {edNotaPromissoria, u"02"}, {edRecibo, u"05"},
    {edLetraCambio, u"10"},        {edDuplicataServico, u"11"}, {edOutros, u"99"}};

inline FieldValue dataProcessamento(const Ctx &c) { return c.t.DataProcessamento; }
inline FieldValue seuNumero(const Ctx &c) { return c.t.SeuNumero; }
inline FieldValue nossoNumero(const Ctx &c) { return c.t.NossoNumero; }
inline FieldValue carteira(const Ctx &c) { return c.t.Carteira; }
inline FieldValue numeroDocumento(const Ctx &c) { return c.t.NumeroDocumento; }
inline FieldValue dataVencimento(const Ctx &c) { return c.t.DataVencimento; }
inline FieldValue valorDocumento(const Ctx &c) { return c.t.ValorDocumento; }
inline FieldValue aceite(const Ctx &c) { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }
inline FieldValue dataDocumento(const Ctx &c) { return c.t.DataDocumento; }
inline FieldValue valorMoraJuros(const Ctx &c) { return c.t.ValorMoraJuros; }
// The file's sequence, a number: its fields keep its last digits (the banks' count runs on past
// them, three digits in some records), and one below zero fails.
inline FieldValue sequencia(const Ctx &c) { return c.lote.SequenciaArquivo; }

} // namespace orv::irmaos400

// Header 1-26: the file's kind and service.
#define ORV_IRMAOS400_HEADER_1_26                                                                             \
    rec::lit<irmaos400::Ctx>(1, "01REMESSA01"), rec::lit<irmaos400::Ctx>(12, "COBRANCA"),                     \
        rec::blank<irmaos400::Ctx>(20, 7)

// Header 47-79: the payee's name and the bank's code.
#define ORV_IRMAOS400_HEADER_47_79                                                                            \
    rec::field<irmaos400::Ctx>(47, 30, CnabFormat::Text, "Cedente.Nome", &comum::cedente::nome<irmaos400::Ctx>), \
        rec::field<irmaos400::Ctx>(77, 3, CnabFormat::Number, "Banco.Codigo", &comum::cedente::banco<irmaos400::Ctx>)

// Header 95-108: the processing date, the layout's version and name.
#define ORV_IRMAOS400_HEADER_95_108                                                                           \
    rec::field<irmaos400::Ctx>(95, 6, CnabFormat::Ddmmyy, "DataProcessamento", &irmaos400::dataProcessamento), \
        rec::lit<irmaos400::Ctx>(101, "01600"), rec::lit<irmaos400::Ctx>(106, "BPI")

// Detail 1-17: the record's kind, the payee's inscription and its CPF or CNPJ (as digits).
#define ORV_IRMAOS400_DETALHE_1_17                                                                            \
    rec::lit<irmaos400::Ctx>(1, "1"),                                                                         \
        rec::payee<irmaos400::Ctx>(2, 2, CnabFormat::Number, "Cedente.TipoInscricao",                         \
                                   &comum::cedente::inscricao400<irmaos400::Ctx>),                            \
        rec::payee<irmaos400::Ctx>(4, 14, CnabFormat::Number, "Cedente.NumeroCPFCGC",                         \
                                   &comum::cedente::documento<irmaos400::Ctx>)

// Detail 38-62: the payee's number of the title.
#define ORV_IRMAOS400_DETALHE_38_62                                                                           \
    rec::field<irmaos400::Ctx>(38, 25, CnabFormat::Text, "SeuNumero", &irmaos400::seuNumero)

// Detail 108-156: the carteira's first character, the command by the bank's `comando` source,
// the document, due date and amount, the bank, the kind by the bank's `especie` source, the
// acceptance and the issue date.
#define ORV_IRMAOS400_DETALHE_108_156(comando, especie)                                                       \
    rec::field<irmaos400::Ctx>(108, 1, CnabFormat::Text, "Carteira", &irmaos400::carteira),                   \
        rec::field<irmaos400::Ctx>(109, 2, CnabFormat::Number, "TipoOcorrencia", comando),                    \
        rec::field<irmaos400::Ctx>(111, 10, CnabFormat::Text, "NumeroDocumento", &irmaos400::numeroDocumento), \
        rec::field<irmaos400::Ctx>(121, 6, CnabFormat::Ddmmyy, "DataVencimento", &irmaos400::dataVencimento), \
        rec::field<irmaos400::Ctx>(127, 13, CnabFormat::Cents, "ValorDocumento", &irmaos400::valorDocumento), \
        rec::payee<irmaos400::Ctx>(140, 3, CnabFormat::Number, "Banco.Codigo", &comum::cedente::banco<irmaos400::Ctx>), \
        rec::zeros<irmaos400::Ctx>(143, 5),                                                                   \
        rec::field<irmaos400::Ctx>(148, 2, CnabFormat::Number, "EspecieDocumento", especie),                  \
        rec::field<irmaos400::Ctx>(150, 1, CnabFormat::Text, "AceiteDocumento", &irmaos400::aceite),          \
        rec::field<irmaos400::Ctx>(151, 6, CnabFormat::Ddmmyy, "DataDocumento", &irmaos400::dataDocumento)

// Detail 161-218: the interest of a day, the discount (its date zeros for none), the IOF and
// the rebate.
#define ORV_IRMAOS400_DETALHE_161_218                                                                         \
    rec::field<irmaos400::Ctx>(161, 13, CnabFormat::Cents, "ValorMoraJuros", &irmaos400::valorMoraJuros),     \
        ORV_DESCONTO_DETALHE_400(irmaos400::Ctx)

// Detail 108-351 as four of the five write it (409 writes its own instruction code at 157 and
// a shorter payer name): the rows above, "0000" at 157 and the payer.
#define ORV_IRMAOS400_DETALHE_108_351(comando, especie)                                                       \
    ORV_IRMAOS400_DETALHE_108_156(comando, especie), rec::lit<irmaos400::Ctx>(157, "0000"),                   \
        ORV_IRMAOS400_DETALHE_161_218, ORV_SACADO_DETALHE_400(irmaos400::Ctx)
