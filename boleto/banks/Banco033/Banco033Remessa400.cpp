// Bank 033 CNAB400 remittance: header, per title a detail "1" and, for a boleto the bank
// issues, message records "2" of 50 characters each; a trailer with the count and the total.
#include "boleto/banks/Banco033/Banco033.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Detalhe400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/CodeTable.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/PrazosTitulo.h"

namespace orv::banco033 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// The text of the message records: at most 500 characters, so at most 10 records.
constexpr qsizetype kMaxMensagem = 500;
constexpr qsizetype kLinhaMensagem = 50;

struct Ctx
{
    TgbTitulo &t;   // a bank rule a field asks for may rewrite the title
    const TgbLoteCobranca &lote;
    int numero;                  // the record's line number
    QString mensagem = {};       // a message record's line
};

constexpr CodePair<TTipoOcorrencia, const char16_t *> kComandos[] = {
    {toRemessaRegistrar, u"01"},
    {toRemessaBaixar, u"02"},
    {toRemessaConcederAbatimento, u"04"},
    {toRemessaCancelarAbatimento, u"05"},
    {toRemessaAlterarVencimento, u"06"},
    {toRemessaAlterarNumeroControle, u"07"},
    {toRemessaProtestar, u"09"},
};

constexpr CodePair<TEspecieDocumento, const char16_t *> kEspecies[] = {
    {edDuplicataMercantil, u"01"}, {edNotaPromissoria, u"02"}, {edApoliceSeguro, u"03"},
    {edRecibo, u"05"},             {edDuplicataServico, u"06"},
};

bool protesta(const TgbTitulo &t)
{
    return t.DataProtesto != 0 && t.DataVencimento < t.DataProtesto;
}

// The account written to nine digits, of which the file takes the first eight.
// The first eight of the account's nine places.
V conta8(const Ctx &c)
{
    QChar nove[9];
    formatarCampoInto(nove, c.t.Cedente().ContaBancaria().NumeroConta, 9, false, u'0');
    return QString(nove, 8);
}

// Viewed: the payee's account outlives the line.
V ultimoDigitoConta(const Ctx &c)
{
    return V(QStringView(c.t.Cedente().ContaBancaria().NumeroConta).trimmed().right(1));
}

// The nosso número's check digit as the boleto prints it: the last digit of a number the bank
// generated, or the digit of the payee's number, given as a number rather than a text.
V digitoNossoNumero(const Ctx &c)
{
    const TgbTitulo &t = c.t;
    if (t.NossoNumeroGeradoPeloBanco)
        return t.NossoNumero.isEmpty() ? V(u"0") : V(QStringView(t.NossoNumero).right(1));
    return valorDigitoNossoNumero(t.NossoNumero);
}

// "1" for the bank's wallet 101 with the boleto the bank issues, "5" for 101 otherwise, "4".
V indicadorCarteira(const Ctx &c)
{
    if (QStringView(c.t.Carteira) != u"101")
        return u"4";
    return c.t.EmissaoBoleto == ebBancoEmite ? u"1" : u"5";
}

const Record<Ctx> &header()
{
    static const Record<Ctx> r("033 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA"),
        rec::blank<Ctx>(20, 7),
        rec::field<Ctx>(27, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(31, 8, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::field<Ctx>(39, 8, Number, "NumeroConta", &conta8),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(80, "SANTANDER"),
        rec::blank<Ctx>(89, 6),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataProcessamento", [](const Ctx &c) -> V { return c.t.DataProcessamento; }),
        rec::zeros<Ctx>(101, 16),
        rec::blank<Ctx>(117, 275),
        rec::field<Ctx>(392, 3, Number, "SequenciaArquivo", [](const Ctx &c) -> V { return c.lote.SequenciaArquivo; }),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("033 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::payee<Ctx>(2, 2, Number, "Cedente.TipoInscricao", &comum::cedente::inscricao400<Ctx>),
        rec::payee<Ctx>(4, 14, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::payee<Ctx>(18, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::payee<Ctx>(22, 8, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::payee<Ctx>(30, 8, Number, "NumeroConta", &conta8),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 7, Number, "NossoNumero", [](const Ctx &c) -> V { return c.t.NossoNumero; }),
        rec::field<Ctx>(70, 1, Number, "DigitoNossoNumero", &digitoNossoNumero),
        rec::zeros<Ctx>(71, 6),
        rec::blank<Ctx>(77, 1),
        rec::field<Ctx>(78, 1, AsStored, "CodigoMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta > 0 ? u"4" : u"0"; }),
        // The fine is a percentage: 2.00 is written "0200".
        rec::field<Ctx>(79, 4, Cents, "ValorMoraMulta", [](const Ctx &c) -> V { return c.t.ValorMoraMulta > 0 ? c.t.ValorMoraMulta : 0; }),
        rec::lit<Ctx>(83, "00"),
        rec::zeros<Ctx>(85, 13),
        rec::blank<Ctx>(98, 4),
        rec::zeros<Ctx>(102, 6),
        rec::field<Ctx>(108, 1, AsStored, "Carteira", &indicadorCarteira),
        rec::field<Ctx>(109, 2, AsStored, "TipoOcorrencia", [](const Ctx &c) -> V { return comando400(c.t.TipoOcorrencia); }),
        rec::field<Ctx>(111, 10, Text, "NumeroDocumento", [](const Ctx &c) -> V { return c.t.NumeroDocumento; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::payee<Ctx>(140, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(143, "00000"),
        rec::field<Ctx>(148, 2, AsStored, "EspecieDocumento", [](const Ctx &c) -> V { return especie400(c.t.EspecieDocumento); }),
        rec::field<Ctx>(150, 1, AsStored, "AceiteDocumento", [](const Ctx &c) -> V { return c.t.AceiteDocumento == adSim ? u"A" : u"N"; }),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::field<Ctx>(157, 2, AsStored, "Instrucao1", [](const Ctx &c) -> V { return protesta(c.t) ? u"06" : u"00"; }),
        rec::lit<Ctx>(159, "00"),
        // The interest of a day: the amount times the percentage a day, in cents.
        rec::field<Ctx>(161, 13, Number, "ValorMoraJuros", [](const Ctx &c) -> V {
            return cnab::productRounded(c.t.ValorDocumento, c.t.ValorMoraJuros);
        }),
        ORV_DESCONTO_DETALHE_400(Ctx),
        ORV_SACADO_DETALHE_400(Ctx),
        rec::blank<Ctx>(352, 31),
        rec::lit<Ctx>(383, "I"),
        rec::payee<Ctx>(384, 1, Text, "NumeroConta", &ultimoDigitoConta),
        rec::payee<Ctx>(385, 1, RightSpace, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(386, 6),
        rec::field<Ctx>(392, 2, Number, "DiasProtesto", [](const Ctx &c) -> V {
            return protesta(c.t) ? cnab::diasAteProtesto(c.t) : 0;
        }),
        rec::blank<Ctx>(394, 1),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const Record<Ctx> &mensagem()
{
    static const Record<Ctx> r("033 CNAB400 mensagem", {
        rec::lit<Ctx>(1, "2"),
        rec::blank<Ctx>(2, 16),
        rec::field<Ctx>(18, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(22, 8, Number, "CodigoCedente", &comum::cedente::codigo<Ctx>),
        rec::field<Ctx>(30, 8, Number, "NumeroConta", &conta8),
        rec::blank<Ctx>(38, 10),
        rec::lit<Ctx>(48, "01"),
        rec::field<Ctx>(50, 50, Text, "Mensagens", [](const Ctx &c) -> V { return c.mensagem; }),
        rec::blank<Ctx>(100, 283),
        rec::lit<Ctx>(383, "I"),
        rec::field<Ctx>(384, 1, Text, "NumeroConta", &ultimoDigitoConta),
        rec::field<Ctx>(385, 1, RightSpace, "DigitoConta", &comum::cedente::digitoConta<Ctx>),
        rec::blank<Ctx>(386, 9),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

const Record<Ctx> &trailer()
{
    static const Record<Ctx> r("033 CNAB400 trailer", {
        rec::lit<Ctx>(1, "9"),
        rec::field<Ctx>(2, 6, Number, "QuantidadeRegistros", &comum::cedente::numero<Ctx>),
        rec::field<Ctx>(8, 13, Cents, "ValorTotal", [](const Ctx &c) -> V { return cnab::somaValores(c.lote.Titulos); }),
        rec::zeros<Ctx>(21, 374),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

// The title's message lines as one text of at most 500 characters (the line that reaches the
// limit is cut there), in lines of 50.
QStringList linhasMensagem(const QStringList &mensagens)
{
    QString texto;
    for (qsizetype i = 0; i < mensagens.size(); ++i) {
        if (i > 0)
            texto += u' ';
        const QString &linha = mensagens[i];
        if (linha.size() + texto.size() > kMaxMensagem) {
            texto += linha.left(std::max<qsizetype>(0, kMaxMensagem - texto.size()));
            break;
        }
        texto += linha.trimmed();
    }
    // The blank before a line may itself be the 501st character.
    texto.truncate(kMaxMensagem);
    QStringList linhas;
    for (qsizetype i = 0; i < texto.size(); i += kLinhaMensagem)
        linhas.append(texto.mid(i, kLinhaMensagem));
    return linhas;
}

} // namespace

const char16_t *comando400(TTipoOcorrencia tipo)
{
    return lookup(kComandos, tipo, u"00");
}

const char16_t *especie400(TEspecieDocumento especie)
{
    return lookup(kEspecies, especie, u"00");
}

QList<const RecordLayout *> layouts400()
{
    return {&header(), &detalhe(), &mensagem(), &trailer()};
}

bool GerarRemessaCNAB400(TgbLoteCobranca &lote, QStringList &remessa)
{
    remessa.clear();
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write({primeiro, lote, 1}));
    Record<Ctx>::PayeeLine doCedente;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, kCodigo, GetNomeBanco());
        remessa.append(detalhe().write({t, lote, static_cast<int>(remessa.size() + 1)}, &t.Cedente(), doCedente));
        if (t.EmissaoBoleto != ebBancoEmite)
            continue;
        for (const QString &linha : linhasMensagem(t.DemonstrativoItens()))
            remessa.append(mensagem().write({t, lote, static_cast<int>(remessa.size() + 1), linha}));
    }
    remessa.append(trailer().write({primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco033
