// Bank 077 CNAB400 return. The bank may report one payment twice: a settlement is kept once
// per nosso número and document number.
#include "boleto/banks/Banco077/Banco077.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabLine.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/LeituraCnab400.h"
#include "boleto/core/LoteCobranca.h"

#include <cstdint>
#include <cstring>
#include <vector>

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

// A settlement's key: views of the return's lines (the text the title holds), which outlive
// the read.
struct Chave
{
    QStringView nossoNumero;
    QStringView documento;

    bool operator==(const Chave &) const = default;
};

// Four characters a step: the general string hash cost more than the rest of the key's work.
std::uint64_t hashUnits(QStringView text, std::uint64_t h)
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15ULL;
    const QChar *p = text.data();
    qsizetype n = text.size();
    for (; n >= 4; p += 4, n -= 4) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        h = (h ^ w) * k;
        h ^= h >> 29;
    }
    for (; n > 0; ++p, --n)
        h = (h ^ p->unicode()) * k;
    return h ^ (h >> 32);
}

std::uint64_t hashChave(const Chave &c)
{
    return hashUnits(c.documento, hashUnits(c.nossoNumero, 0) + static_cast<std::uint64_t>(c.nossoNumero.size()));
}

// A field without blanks at its ends, as most numbers are, is its own trimmed text.
QStringView aparado(QStringView v)
{
    const auto cheio = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
    return !v.isEmpty() && cheio(v.front()) && cheio(v.back()) ? v : v.trimmed();
}

// Settlements already read, by nosso número and document number. Instalments may share a
// document number and numbers may be blank: a key with a blank part matches nothing.
//
// An open table of at least twice as many places as the file has lines (a line notes one key
// at most, so it never fills), each place a part of the key's hash and the key's number. Most
// lines are a new settlement: a probe meets other keys only by their hashes, and reads a line's
// text again only when the hashes agree.
class Liquidacoes
{
public:
    explicit Liquidacoes(qsizetype linhas)
    {
        std::size_t tamanho = 16;
        while (tamanho < 2 * static_cast<std::size_t>(linhas))
            tamanho *= 2;
        m_lugares.assign(tamanho, Lugar{});
        m_chaves.reserve(static_cast<std::size_t>(linhas));
    }

    // Whether the title, read from the line, repeats a settlement read before; a new one is
    // noted.
    bool repetida(const CnabLine &l, const TgbTitulo &t)
    {
        if (t.TipoOcorrencia != toRetornoLiquidado)
            return false;
        const Chave chave{aparado(l.view(kNossoNumero.de, kNossoNumero.ate)),
                          aparado(l.view(kDocumento.de, kDocumento.ate))};
        if (chave.nossoNumero.isEmpty() || chave.documento.isEmpty())
            return false;
        const std::uint64_t h = hashChave(chave);
        const auto marca = static_cast<std::uint32_t>(h >> 32) | 1;   // 0: a free place
        const std::size_t mascara = m_lugares.size() - 1;
        for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
            Lugar &lugar = m_lugares[i];
            if (lugar.marca == 0) {
                lugar = {marca, static_cast<std::uint32_t>(m_chaves.size())};
                m_chaves.push_back(chave);
                return false;
            }
            if (lugar.marca == marca && m_chaves[lugar.chave] == chave)
                return true;
        }
    }

private:
    struct Lugar
    {
        std::uint32_t marca = 0;
        std::uint32_t chave = 0;
    };

    std::vector<Lugar> m_lugares;
    std::vector<Chave> m_chaves;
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
