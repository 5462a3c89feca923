// Bank 077 CNAB400 return. The bank may report one payment twice: a settlement is kept once
// per nosso número and document number.
#include "Banco077.h"

#include <CnabFrames.h>
#include <CnabLine.h>
#include <CnabMessages.h>
#include <CnabValues.h>
#include <LeituraCnab400.h>
#include <LoteCobranca.h>

#include <QtCore/QSet>

#include <utility>

namespace orv::banco077 {
namespace {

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
    t.NossoNumero = l.text(71, 81);
    t.Carteira = l.text(87, 89);
    t.OcorrenciaOriginal = l.text(90, 91);
    t.DescricaoOcorrenciaOriginal = VerificaOcorrenciaOriginal(t.OcorrenciaOriginal);
    t.TipoOcorrencia = tipoOcorrencia(static_cast<int>(cnab::parseInteger(l.view(90, 91))));
    t.DataOcorrencia = l.ddmmyy(92);
    t.NumeroDocumento = l.text(98, 107);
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

// Settlements already read, by nosso número and document number. Instalments may share a
// document number and numbers may be blank: a key with a blank part matches nothing.
class Liquidacoes
{
public:
    explicit Liquidacoes(qsizetype linhas) { m_chaves.reserve(linhas); }

    // Whether the title repeats a settlement read before; a new one is noted.
    bool repetida(const TgbTitulo &t)
    {
        if (t.TipoOcorrencia != toRetornoLiquidado)
            return false;
        std::pair<QString, QString> chave{t.NossoNumero.trimmed(), t.NumeroDocumento.trimmed()};
        if (chave.first.isEmpty() || chave.second.isEmpty())
            return false;
        const qsizetype antes = m_chaves.size();
        m_chaves.insert(std::move(chave));
        return m_chaves.size() == antes;
    }

private:
    QSet<std::pair<QString, QString>> m_chaves;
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
            return !liquidacoes.repetida(t);
        });
    return true;
}

} // namespace orv::banco077
