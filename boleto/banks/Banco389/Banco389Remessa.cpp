// Bank 389 CNAB400 remittance: header, one registration per title, trailer; written whatever
// the batch's layout. A FAIXA rewrite of the nosso número is in place when the number is
// written.
#include "boleto/banks/Banco389/Banco389.h"

#include "boleto/banks/Comum/Cedente.h"
#include "boleto/banks/Comum/Detalhe400.h"
#include "boleto/banks/Comum/Trailer400.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabRecord.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/Titulo.h"

#include <cstdint>
#include <optional>

namespace orv::banco389 {
namespace {

using enum CnabFormat;
using V = FieldValue;

// The payee's places of a detail as it writes them, made once for the titles that share the
// payee (a batch's titles mostly do): 2-37 (inscription, CPF or CNPJ, agency, account, code),
// the CPF or CNPJ again at 83-97 and the bank at 140-142; and the agency's part of the nosso
// número's check digit.
struct Cedente
{
    static constexpr int kAgencia = 16;
    static constexpr int kDocumento = 36;
    static constexpr int kBanco = 51;

    const TgbCedente *cedente = nullptr;
    QString texto = QString(54, u' ');
    std::optional<int> soma;

    const Cedente &de(const TgbCedente &c)
    {
        if (&c == cedente)
            return *this;
        const TgbContaBancaria &b = c.ContaBancaria();
        const QString documento = ExtrairDigitos(c.NumeroCPFCGC);
        QChar *p = texto.data();
        const auto numero = [&p](QStringView valor, int largura) {
            formatarCampoInto(p, valor, largura, false, u'0');
            p += largura;
        };
        numero(comum::inscricao400(c.TipoInscricao), 2);
        numero(documento, 14);
        numero(b.CodigoAgencia, 4);
        numero(b.NumeroConta, 7);
        numero(c.CodigoCedente, 9);
        numero(documento, 15);
        numero(b.Banco.Codigo(), 3);
        soma = somaAgencia(c);
        cedente = &c;
        return *this;
    }

    FieldValue campo(int de, int largura) const { return FieldValue(QStringView(texto).mid(de, largura)); }
};

struct Ctx
{
    TgbTitulo &t;
    const TgbLoteCobranca &lote;
    int numero;                         // the record's line number
    const Cedente *cedente = nullptr;   // a detail's only
};

// The check digit's characters, viewed by a field.
constexpr char16_t kDigitos[] = u"0123456789";

// The file's sequence as decimal text, left-aligned: past five digits it would be cut into
// another number.
V sequencia(const Ctx &c)
{
    QString texto = QString::number(c.lote.SequenciaArquivo);
    if (texto.size() > 5)
        cnab::falhar(cnab::kValorNaoCabe.toString().arg(texto, u"SequenciaArquivo").arg(5));
    return texto;
}

const Record<Ctx> &header()
{
    static const Record<Ctx> r("389 CNAB400 header", {
        rec::lit<Ctx>(1, "01REMESSA01"),
        rec::lit<Ctx>(12, "COBRANCA       "),
        rec::field<Ctx>(27, 4, Number, "CodigoAgencia", &comum::cedente::agencia<Ctx>),
        rec::field<Ctx>(31, 15, Number, "Cedente.NumeroCPFCGC", &comum::cedente::documento<Ctx>),
        rec::blank<Ctx>(46, 1),
        rec::field<Ctx>(47, 30, Text, "Cedente.Nome", &comum::cedente::nome<Ctx>),
        rec::field<Ctx>(77, 3, Number, "Banco.Codigo", &comum::cedente::banco<Ctx>),
        rec::lit<Ctx>(80, "BANCANTIL      "),
        rec::field<Ctx>(95, 6, Ddmmyy, "DataArquivo", [](const Ctx &c) -> V { return c.lote.DataArquivo; }),
        rec::blank<Ctx>(101, 281),
        rec::lit<Ctx>(382, "01600"),
        rec::blank<Ctx>(387, 3),
        rec::field<Ctx>(390, 5, Text, "SequenciaArquivo", &sequencia),
        rec::lit<Ctx>(395, "000001"),
    });
    return r;
}

const Record<Ctx> &detalhe()
{
    static const Record<Ctx> r("389 CNAB400 detalhe", {
        rec::lit<Ctx>(1, "1"),
        rec::field<Ctx>(2, 2, AsStored, "Cedente.TipoInscricao", [](const Ctx &c) { return c.cedente->campo(0, 2); }),
        rec::field<Ctx>(4, 14, AsStored, "Cedente.NumeroCPFCGC", [](const Ctx &c) { return c.cedente->campo(2, 14); }),
        rec::field<Ctx>(18, 4, AsStored, "CodigoAgencia", [](const Ctx &c) { return c.cedente->campo(Cedente::kAgencia, 4); }),
        rec::field<Ctx>(22, 7, AsStored, "NumeroConta", [](const Ctx &c) { return c.cedente->campo(20, 7); }),
        rec::field<Ctx>(29, 9, AsStored, "CodigoCedente", [](const Ctx &c) { return c.cedente->campo(27, 9); }),
        rec::field<Ctx>(38, 25, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(63, 4, AsStored, "CodigoAgencia", [](const Ctx &c) { return c.cedente->campo(Cedente::kAgencia, 4); }),
        rec::field<Ctx>(67, 10, Number, "NossoNumero", [](const Ctx &c) -> V {
            // Digits alone are written as their number: the last ten, as the text would be.
            if (const std::optional<std::int64_t> valor = cnab::digitsValue(c.t.NossoNumero))
                return *valor % 10000000000;
            return c.t.NossoNumero;
        }),
        rec::field<Ctx>(77, 1, AsStored, "DigitoNossoNumero", [](const Ctx &c) {
            return V(QStringView(kDigitos + (digito(c.cedente->soma, c.t) - u'0'), 1));
        }),
        rec::blank<Ctx>(78, 5),
        rec::field<Ctx>(83, 15, AsStored, "Cedente.NumeroCPFCGC", [](const Ctx &c) { return c.cedente->campo(Cedente::kDocumento, 15); }),
        rec::zeros<Ctx>(98, 10),
        rec::lit<Ctx>(108, "1"),
        rec::lit<Ctx>(109, "01"),
        rec::field<Ctx>(111, 10, Text, "SeuNumero", [](const Ctx &c) -> V { return c.t.SeuNumero; }),
        rec::field<Ctx>(121, 6, Ddmmyy, "DataVencimento", [](const Ctx &c) -> V { return c.t.DataVencimento; }),
        rec::field<Ctx>(127, 13, Cents, "ValorDocumento", [](const Ctx &c) -> V { return c.t.ValorDocumento; }),
        rec::field<Ctx>(140, 3, AsStored, "Banco.Codigo", [](const Ctx &c) { return c.cedente->campo(Cedente::kBanco, 3); }),
        rec::zeros<Ctx>(143, 5),
        rec::lit<Ctx>(148, "03"),
        rec::lit<Ctx>(150, "N"),
        rec::field<Ctx>(151, 6, Ddmmyy, "DataDocumento", [](const Ctx &c) -> V { return c.t.DataDocumento; }),
        rec::lit<Ctx>(157, "0000"),
        rec::zeros<Ctx>(161, 13),
        rec::field<Ctx>(174, 6, DdmmyyOrZeros, "DataDesconto", [](const Ctx &c) -> V { return c.t.DataDesconto; }),
        // A discount without its date has no day to end on: none is written.
        rec::field<Ctx>(180, 13, Cents, "ValorDesconto", [](const Ctx &c) -> V {
            return c.t.DataDesconto != 0 ? c.t.ValorDesconto : 0;
        }),
        rec::zeros<Ctx>(193, 26),
        ORV_SACADO_DETALHE_400(Ctx),
        rec::blank<Ctx>(352, 42),
        rec::lit<Ctx>(394, "1"),
        rec::field<Ctx>(395, 6, Number, "NumeroRegistro", &comum::cedente::numero<Ctx>),
    });
    return r;
}

} // namespace

QList<const RecordLayout *> layouts()
{
    return {&header(), &detalhe(), &comum::trailer400<Ctx>()};
}

// The FAIXA rewrite of the nosso número comes before the line: the number and its digit are
// then the rewritten number's.
bool GerarRemessa(TgbLoteCobranca &lote, QStringList &remessa)
{
    const QString nome = GetNomeBanco();
    remessa.clear();
    TgbTitulo &primeiro = ObterTitulo(lote.Titulos, 0);
    remessa.reserve(lote.Titulos.size() + 2);
    remessa.append(header().write({primeiro, lote, 1}));
    Cedente cedente;
    for (TgbTitulo &t : lote.Titulos) {
        cnab::verificarBanco(t, kCodigo, nome);
        aplicarFaixa(t);
        remessa.append(detalhe().write({t, lote, static_cast<int>(remessa.size() + 1), &cedente.de(t.Cedente())}));
    }
    remessa.append(comum::trailer400<Ctx>().write({primeiro, lote, static_cast<int>(remessa.size() + 1)}));
    return true;
}

} // namespace orv::banco389
