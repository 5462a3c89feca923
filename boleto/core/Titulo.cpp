#include "boleto/core/Titulo.h"

#include "boleto/core/BoletoError.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Pix.h"
#include "boleto/core/RegistroBancos.h"

const QString &TgbTitulo::defaultLocalPagamento()
{
    static const QString text = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    return text;
}

const TgbCedente &TgbTitulo::cedenteVazio()
{
    static const TgbCedente vazio;
    return vazio;
}

TgbCedente &TgbTitulo::editarCedente()
{
    if (!m_cedente)
        m_cedente = new CedenteCompartilhado;
    else
        m_cedente.detach();   // a copy when other titles share it
    return m_cedente->cedente;
}

QString TgbTitulo::PixQRCode() const
{
    const QString &pix = m_complementos.get().PixQRCode;
    // A title without PIX has no payload to build: one made of an empty location would put
    // a QR code that leads nowhere on every boleto and returned title of the bank.
    if (pix.isEmpty() || Cedente().ContaBancaria().Banco.Codigo() != QLatin1String("237"))
        return pix;
    // Longer than any location a payload can carry: a text to keep, not one to build on.
    // The limit is the payload builder's; a getter (and every copy) must not fail on it.
    if (pix.size() > kMaxPixLocation)
        return pix;
    const QString rest = pix.left(std::max<qsizetype>(0, pix.size() - 4));
    if (pix.size() >= 4 && pix.endsWith(CalcularCRC16Hex(rest)))
        return pix;
    return GerarPayloadPix(pix, ValorDocumento);
}

QString TgbTitulo::LerParametro(const QString &key) const
{
    return LerParametroView(key).toString();
}

QStringView TgbTitulo::LerParametroView(QStringView key) const
{
    // The parameters read as an INI text under "[General]" whose lines are split at ";"
    // (and at line breaks). Walked in place, one unit at a time: writers ask for a key on
    // every title.
    bool inGeneral = true;
    const QStringView text(Parametros);
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    for (;;) {
        const char16_t *const begin = p;
        while (p < end && *p != u';' && *p != u'\n')
            ++p;
        const char16_t *last = p;
        if (last > begin && last[-1] == u'\r')
            --last;
        if (last > begin) {
            if (*begin == u'[' && last[-1] == u']') {
                inGeneral = QStringView(begin + 1, last - 1).compare(u"General", Qt::CaseInsensitive) == 0;
            } else if (inGeneral) {
                // A key of another length never matches (case folding keeps lengths), and the
                // key as written is tried before the slower comparison without case.
                const char16_t *eq = begin;
                while (eq < last && *eq != u'=')
                    ++eq;
                const QStringView name(begin, eq);
                if (eq < last && name.size() == key.size()
                    && (name == key || name.compare(key, Qt::CaseInsensitive) == 0))
                    return QStringView(eq + 1, last);
            }
        }
        if (p == end)
            return {};
        ++p;
    }
}

namespace {

const TgbBancoModulo &moduloDoDigito(const TgbTitulo &titulo)
{
    // Formatted in place: a writer asks for the digit of every title.
    QChar formatado[3];
    orv::formatarCampoInto(formatado, titulo.Cedente().ContaBancaria().Banco.Codigo(), 3, false, u'0');
    const QStringView code(formatado, 3);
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
    // Everything but the print settings and the persons' contact fields, which keep this
    // title's values.
    TgbTitulo proprio = std::move(*this);
    *this = source;
    setPixQRCode(source.PixQRCode());
    m_impressao = std::move(proprio.m_impressao);
    // Payees of the same contacts: the source's is this one's too, and is shared.
    if (!proprio.Cedente().mesmosContatos(source.Cedente())) {
        TgbCedente &cedente = editarCedente();
        cedente = proprio.Cedente();
        cedente.Copiar(source.Cedente());
    }
    Sacado = std::move(proprio.Sacado);
    Sacado.Copiar(source.Sacado);
}

void TgbTitulo::limparParaCopia()
{
    if (!m_complementos.get().PixQRCode.isEmpty())
        setPixQRCode(PixQRCode());
    if (Cedente().temContatos())
        editarCedente().limparContatos();
    Sacado.limparContatos();
    m_impressao.reset();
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
