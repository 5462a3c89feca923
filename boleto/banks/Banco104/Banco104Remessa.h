#pragma once

// What the two CNAB240 remittances of bank 104 share: the context of a record, the sources
// both use, the file trailer and the frame that writes a file.
#include "boleto/banks/Banco104/Banco104.h"

#include "boleto/core/CnabRecord.h"

#include <initializer_list>

namespace orv::banco104::remessa {

struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero = 0;          // segment number within the batch, or the line count of a trailer
    QString comando = {};    // the title's command code
    // SICOB: the payee code's operation and account, and the account's check digits.
    QString operacao = {};
    QString conta = {};
    QString digitoConta = {};
    QString digitoAgenciaConta = {};
};

// The interest of a day, the percentage times the amount, in cents; below one cent the title
// has none.
bool comJuros(const TgbTitulo &titulo);
FieldValue juros(const Ctx &c);

FieldValue seuNumero(const Ctx &c);
FieldValue dataArquivo(const Ctx &c);
FieldValue numeroRemessa(const Ctx &c);
FieldValue especie(const Ctx &c);
FieldValue aceite(const Ctx &c);
// The discounts: the date, or the due date when the discount has none; zeros without one.
FieldValue dataDesconto(const Ctx &c);
FieldValue dataDesconto2(const Ctx &c);
FieldValue codigoProtesto(const Ctx &c);
FieldValue diasProtesto(const Ctx &c);

const Record<Ctx> &trailerArquivo();

} // namespace orv::banco104::remessa

// Positions 63-117 of segment P in both systems: the payee's number, the due date, the amount,
// the kind, acceptance and the issue date.
#define ORV_TITULO_SEGMENTO_P_104                                                                                   \
    rec::field<Ctx>(63, 11, CnabFormat::Number, "SeuNumero", &remessa::seuNumero),                                \
        rec::blank<Ctx>(74, 4), ORV_DOCUMENTO_SEGMENTO_P_240(Ctx, "0", &remessa::especie)

// Positions 127-223 of segment P in both systems: the interest of a day, the discount, IOF and
// rebate, the payee's number again and the protest.
#define ORV_VALORES_SEGMENTO_P_104                                                                                  \
    rec::field<Ctx>(127, 15, CnabFormat::Number, "ValorMoraJuros", &remessa::juros),                              \
        ORV_DESCONTO_SEGMENTO_P_240(Ctx, &remessa::dataDesconto),                                                   \
        rec::field<Ctx>(196, 11, CnabFormat::Number, "SeuNumero", &remessa::seuNumero), rec::blank<Ctx>(207, 14),  \
        rec::field<Ctx>(221, 1, CnabFormat::Text, "CodigoProtesto", &remessa::codigoProtesto),                     \
        rec::field<Ctx>(222, 2, CnabFormat::Number, "DiasProtesto", &remessa::diasProtesto)

// Positions 1-32 of the file header and 1-33 of the batch header (with the layout's version at
// 14-16) in both systems: the bank, the record and the payee's inscription.
#define ORV_INICIO_HEADER_ARQUIVO_104                                                                              \
    rec::lit<Ctx>(1, "104"), rec::lit<Ctx>(4, "0000"), rec::lit<Ctx>(8, "0"), rec::blank<Ctx>(9, 9),              \
        rec::field<Ctx>(18, 1, CnabFormat::Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),   \
        rec::field<Ctx>(19, 14, CnabFormat::Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>)
#define ORV_INICIO_HEADER_LOTE_104(versao)                                                                         \
    rec::lit<Ctx>(1, "104"), rec::lit<Ctx>(4, "0001"), rec::lit<Ctx>(8, "1"), rec::lit<Ctx>(9, "R"),              \
        rec::lit<Ctx>(10, "01"), rec::lit<Ctx>(12, "00"), rec::lit<Ctx>(14, versao), rec::blank<Ctx>(17, 1),      \
        rec::field<Ctx>(18, 1, CnabFormat::Text, "Cedente.TipoInscricao", &comum::cedente::inscricao240<Ctx>),   \
        rec::field<Ctx>(19, 15, CnabFormat::Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>)

// Positions 73-163 of the file header and 74-199 of the batch header in both systems.
#define ORV_EMPRESA_HEADER_ARQUIVO_104                                                                              \
    rec::field<Ctx>(73, 30, CnabFormat::Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),                        \
        rec::lit<Ctx>(103, "CAIXA ECONOMICA FEDERAL"), rec::blank<Ctx>(126, 17), rec::lit<Ctx>(143, "1"),           \
        rec::field<Ctx>(144, 8, CnabFormat::Ddmmyyyy, "DataArquivo", &remessa::dataArquivo),                       \
        rec::field<Ctx>(152, 6, CnabFormat::Hhmmss, "DataArquivo", &remessa::dataArquivo),                         \
        rec::field<Ctx>(158, 6, CnabFormat::Number, "NumeroRemessa", &remessa::numeroRemessa)
#define ORV_EMPRESA_HEADER_LOTE_104                                                                                 \
    rec::field<Ctx>(74, 30, CnabFormat::Text, "Cedente.Nome", &comum::cedente::nome<Ctx>), rec::blank<Ctx>(104, 80), \
        rec::field<Ctx>(184, 8, CnabFormat::Number, "NumeroRemessa", &remessa::numeroRemessa),                    \
        rec::field<Ctx>(192, 8, CnabFormat::Ddmmyyyy, "DataArquivo", &remessa::dataArquivo)

namespace orv::banco104::remessa {

struct Registros
{
    bool sicob;   // the SICOB records need the payee code's parts and digits
    const Record<Ctx> &headerArquivo;
    const Record<Ctx> &headerLote;
    std::initializer_list<const Record<Ctx> *> segmentos;
    const Record<Ctx> &trailerLote;
};

// The file: the headers from the first title, the segments of each title of the bank (a
// command without a code stops it before the title's first segment), the trailers.
bool gerar(TgbLoteCobranca &lote, QStringList &remessa, const Registros &registros);

} // namespace orv::banco104::remessa
