#include "Titulo.h"

#include "BoletoError.h"
#include "FieldFormatter.h"
#include "Pix.h"
#include "RegistroBancos.h"

const QString &TgbTitulo::defaultLocalPagamento()
{
    static const QString text = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    return text;
}

QString TgbTitulo::PixQRCode() const
{
    // A title without PIX has no payload to build: one made of an empty location would put
    // a QR code that leads nowhere on every boleto and returned title of the bank.
    if (m_pixQRCode.isEmpty() || Cedente.ContaBancaria.Banco.Codigo() != QLatin1String("237"))
        return m_pixQRCode;
    // Longer than any location a payload can carry: a text to keep, not one to build on.
    // The limit is the payload builder's; a getter (and every copy) must not fail on it.
    if (m_pixQRCode.size() > kMaxPixLocation)
        return m_pixQRCode;
    const QString rest = m_pixQRCode.left(std::max<qsizetype>(0, m_pixQRCode.size() - 4));
    if (m_pixQRCode.size() >= 4 && m_pixQRCode.endsWith(CalcularCRC16Hex(rest)))
        return m_pixQRCode;
    return GerarPayloadPix(m_pixQRCode, ValorDocumento);
}

QString TgbTitulo::LerParametro(const QString &key) const
{
    // The parameters read as an INI text under "[General]" whose lines are split at ";"
    // (and at line breaks). Walked in place: writers ask for a key on every title.
    bool inGeneral = true;
    const QStringView text(Parametros);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u';' && text[end] != u'\n')
            ++end;
        QStringView line = text.mid(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            inGeneral = line.mid(1, line.size() - 2).compare(u"General", Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inGeneral)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).toString();
    }
    return {};
}

namespace {

const TgbBancoModulo &moduloDoDigito(const TgbTitulo &titulo)
{
    const QString code = FormatarCampo(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    const TgbBancoModulo *module = orv::RegistroBancos::instance().encontrar(code);
    if (!module)
        throw orv::BoletoError(
            QStringLiteral("Os boletos para o banco %1 não estão disponíveis").arg(code));
    if (!module->CalcularDigitoNossoNumero)
        throw orv::BoletoError(
            QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível")
                .arg(code));
    return *module;
}

} // namespace

QString TgbTitulo::CalcularDigitoNossoNumero()
{
    return moduloDoDigito(*this).CalcularDigitoNossoNumero(*this);
}

QString TgbTitulo::CalcularDigitoNossoNumero() const
{
    return moduloDoDigito(*this).CalcularDigitoNossoNumero(*this);
}

void TgbTitulo::Copiar(const TgbTitulo &source)
{
    if (&source == this)
        return;
    // Everything but the print settings, which keep this title's values.
    TgbTitulo kept = std::move(*this);
    const QString pix = source.PixQRCode();
    *this = source;
    Cedente = std::move(kept.Cedente);
    Cedente.Copiar(source.Cedente);
    Sacado = std::move(kept.Sacado);
    Sacado.Copiar(source.Sacado);
    m_pixQRCode = pix;
    UsoDoBanco = std::move(kept.UsoDoBanco);
    AlinhamentoDadosEmpresa = kept.AlinhamentoDadosEmpresa;
    BordaCurva = kept.BordaCurva;
    BordaTopo = std::move(kept.BordaTopo);
    BordaCorpo = std::move(kept.BordaCorpo);
    LogoStream = std::move(kept.LogoStream);
    MarcaDaguaStream = std::move(kept.MarcaDaguaStream);
    LogoTopoAlinhamento = kept.LogoTopoAlinhamento;
    Protocolo = std::move(kept.Protocolo);
    FormatadoLinhaDigitavel = std::move(kept.FormatadoLinhaDigitavel);
    Duplex = kept.Duplex;
    Envelope = kept.Envelope;
}

void TgbTitulo::limparParaCopia()
{
    m_pixQRCode = PixQRCode();
    for (TgbPessoa *p : {static_cast<TgbPessoa *>(&Cedente), &Sacado}) {
        p->NumeroCCM.clear();
        p->Responsavel.clear();
        p->Tel.clear();
        p->Fax.clear();
        p->Site.clear();
        p->Email.clear();
    }
    UsoDoBanco.clear();
    AlinhamentoDadosEmpresa = 0;
    BordaCurva = false;
    BordaTopo.clear();
    BordaCorpo.clear();
    LogoStream.clear();
    MarcaDaguaStream.clear();
    LogoTopoAlinhamento = ltRight;
    Protocolo = TgbProtocolo();
    FormatadoLinhaDigitavel.clear();
    Duplex = false;
    Envelope = false;
}

QString SiglaEspecieDocumento(const TgbTitulo &titulo)
{
    switch (titulo.EspecieDocumento) {
    case edDuplicataMercantil: return QStringLiteral("DM");
    case edDuplicataMercantialIndicacao: return QStringLiteral("DMI");
    case edDuplicataRural: return QStringLiteral("DR");
    case edDuplicataServico: return QStringLiteral("DS");
    case edDuplicataServicoIndicacao: return QStringLiteral("DSI");
    case edLetraCambio: return QStringLiteral("LC");
    case edNotaDebito: return QStringLiteral("ND");
    case edNotaPromissoria: return QStringLiteral("NP");
    case edNotaPromissoriaRural: return QStringLiteral("NR");
    case edNotaSeguro: return QStringLiteral("NS");
    case edOutros: return QStringLiteral("OS");
    case edRecibo: return QStringLiteral("RC");
    default: return {};
    }
}
