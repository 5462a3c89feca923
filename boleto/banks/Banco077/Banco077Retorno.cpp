// Bank 077 CNAB400 return. The bank may report one payment twice: a settlement is kept once
// per nosso número and document number.
#include "boleto/banks/Banco077/Banco077.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

#include <QtCore/QSet>

#include <cstdint>
#include <utility>

namespace orv::banco077 {
namespace {

// Where a detail keeps the title's nosso número and document number.
constexpr CnabLine::Faixa kNossoNumero{71, 81};
constexpr CnabLine::Faixa kDocumento{98, 107};

void lerCedente(const CnabLine &l, const QString &nome, TgbCedente &c)
{
    c.TipoInscricao = tiOutro;
    c.Nome = nome;
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.Banco.setCodigo(kCodigo);
    conta.CodigoAgencia = l.text(24, 27);
    conta.DigitoAgencia = QStringLiteral("0");
    conta.NumeroConta = QString::number(l.integerOr(28, 36, 0));
    conta.DigitoConta = l.text(37, 37);
}

void lerDetalhe(const CnabLine &l, TgbTitulo &t)
{
    t.NossoNumero = l.text(kNossoNumero.de, kNossoNumero.ate);
    t.Carteira = l.text(87, 89);
    t.OcorrenciaOriginal = l.text(90, 91);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    t.TipoOcorrencia = tipoOcorrencia(static_cast<int>(cnab::parseInteger(l.view(90, 91))));
    t.DataOcorrencia = l.exigindoData().ddmmyy(92);
    t.NumeroDocumento = l.text(kDocumento.de, kDocumento.ate);
    const std::optional<std::int64_t> valor = cnab::digitsValue(l.view(125, 137));
    t.ValorDocumento = valor ? cnab::fromCents(*valor) : 0;
    if (t.TipoOcorrencia == toRetornoLiquidado)
        t.ValorPago = l.amount(160, 172);
    t.DataCredito = l.ddmmyyOuZero(173);
    if (t.TipoOcorrencia == toRetornoRegistroRecusado) {
        t.MotivoRejeicaoComando = QStringLiteral("01");
        t.DescricaoMotivoRejeicaoComando = l.trimmed(241, 380);
    }
}

// Settlements already read, by nosso número and document number: views of the return's
// lines, which outlive the read. Instalments may share a document number and numbers may be
// blank: a key with a blank part matches nothing.
class Liquidacoes
{
public:
    // Room for a settlement a line from the start: the set never grows while the file is read.
    explicit Liquidacoes(qsizetype linhas) { m_chaves.reserve(linhas); }

    // Whether the title, read from the line, repeats a settlement read before; a new one is
    // noted.
    bool repetida(const CnabLine &l, const TgbTitulo &t)
    {
        if (t.TipoOcorrencia != toRetornoLiquidado)
            return false;
        const Chave chave{l.view(kNossoNumero.de, kNossoNumero.ate).trimmed(),
                          l.view(kDocumento.de, kDocumento.ate).trimmed()};
        if (chave.first.isEmpty() || chave.second.isEmpty())
            return false;
        const qsizetype antes = m_chaves.size();
        m_chaves.insert(chave);
        return m_chaves.size() == antes;
    }

private:
    using Chave = std::pair<QStringView, QStringView>;

    QSet<Chave> m_chaves;
};

} // namespace

bool LerRetornoCNAB400(TgbLoteCobranca &lote, const QStringList &retorno)
{
    const QString nome = abrirRetorno400(lote, retorno, {.codigo = kCodigo, .nomeBanco = GetNomeBanco()});
    Liquidacoes liquidacoes(retorno.size());
    lerTitulos400(
        lote, retorno, u"1", [&](const CnabLine &c, TgbCedente &p) { lerCedente(c, nome, p); },
        [&](const CnabLine &l, qsizetype, TgbTitulo &t) {
            lerDetalhe(l, t);
            return !liquidacoes.repetida(l, t);
        });
    return true;
}

} // namespace orv::banco077
