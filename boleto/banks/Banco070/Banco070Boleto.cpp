// Bank 070 boleto rules. One key serves the check digits, the free field and the printed
// nosso número: "000", agency, account and its digit, the carteira's digit, nosso número and
// "070" (23 characters), then their two control digits.
#include "boleto/banks/Banco070/Banco070.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

#include <algorithm>
#include <string_view>

namespace orv::banco070 {
namespace {

constexpr int kPrefixo = 23;

// The key's first 23 characters, written into `out`. The account's digit is taken as stored:
// of another width the key would not be 25 characters.
void escreverPrefixo(QChar *out, const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    if (conta.DigitoConta.size() != 1)
        cnab::falhar(cnab::kValorTamanhoExato.toString().arg(conta.DigitoConta, u"DigitoConta").arg(1));
    const QChar carteira = digitoCarteira(t);
    // Each part right-aligned with "0" to its width, as FormatarCampo writes it.
    const auto parte = [&out](QStringView valor, int largura) {
        formatarCampoInto(out, valor, largura, false, u'0');
        out += largura;
    };
    parte({}, 3);
    parte(conta.CodigoAgencia, 3);
    parte(conta.NumeroConta, 6);
    parte(conta.DigitoConta, 1);
    parte(QStringView(&carteira, 1), 1);
    parte(t.NossoNumero, 6);
    parte(kCodigo, 3);
}

// Adds the digits of `texto`, right-aligned to `largura` with its last digit `direita` places
// from the key's end, to the sums of the key's control digits. A wider text gives its last
// `largura` characters, as FormatarCampo keeps them. False when these are not digits alone:
// FormatarCampo would change them.
bool somar(SomasChave &s, QStringView texto, int largura, int direita)
{
    return comum::somarModulo10e11(s.somas, texto.last(std::min<qsizetype>(texto.size(), largura)), direita);
}

QString prefixo(const TgbTitulo &t)
{
    QString out(kPrefixo, Qt::Uninitialized);
    escreverPrefixo(out.data(), t);
    return out;
}

const QString &instrucaoVencido()
{
    static const QString texto = QStringLiteral("Não receber após 60 dias do vencimento");
    return texto;
}

} // namespace

char16_t digitoCarteira(const TgbTitulo &t)
{
    // Compared as plain units: a writer asks on every title.
    const std::u16string_view c(reinterpret_cast<const char16_t *>(t.Carteira.constData()), t.Carteira.size());
    if (c == u"COB" || c == u"1")
        return u'1';
    if (c == u"2")
        return u'2';
    cnab::falhar(QStringLiteral("A carteira \"%1\" não é aceita pelo %2: as carteiras do banco são COB, 1 e 2")
                     .arg(t.Carteira, GetNomeBanco()));
}

int DigitosNossoNumero(const TgbTitulo &t)
{
    // The control digits of 021 and 041, of a key made on the stack: a writer asks for them
    // on every title.
    QChar chave[kPrefixo];
    escreverPrefixo(chave, t);
    return comum::chaveModulo10e11(QStringView(chave, kPrefixo));
}

SomasChave somasCedente(const TgbCedente &c)
{
    // From the key's end: "070" at 0, nosso número at 3, the carteira's digit at 9, the
    // account's digit at 10, the account at 11, the agency at 17.
    const TgbContaBancaria &conta = c.ContaBancaria();
    SomasChave s;
    s.valida = conta.DigitoConta.size() == 1 && somar(s, kCodigo, 3, 0) && somar(s, conta.DigitoConta, 1, 10)
               && somar(s, conta.NumeroConta, 6, 11) && somar(s, conta.CodigoAgencia, 3, 17);
    return s;
}

int DigitosNossoNumero(const TgbTitulo &t, SomasChave s)
{
    if (s.valida) {
        const QChar carteira = digitoCarteira(t);
        if (somar(s, QStringView(&carteira, 1), 1, 9) && somar(s, t.NossoNumero, 6, 3))
            return comum::chaveModulo10e11(s.somas);
    }
    // The key as text, failing as it does.
    return DigitosNossoNumero(t);
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return comum::doisDigitos(DigitosNossoNumero(t));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    return prefixo(t) + CalcularDigitoNossoNumero(t);
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    // Once: a boleto formatted again would print the instruction twice.
    if (!t.Instrucoes().contains(instrucaoVencido()))
        t.setInstrucoes(t.Instrucoes() + QStringList{instrucaoVencido()});
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    agenciaCodigoCedente = QStringLiteral("000-") + right0(conta.CodigoAgencia, 3) + u'-' + right0(conta.NumeroConta, 6)
                           + conta.DigitoConta;
    nossoNumero = GetCampoLivreCodigoBarra(t).mid(13);
    carteira = QStringLiteral("COB");
    especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("DM")
              : t.EspecieDocumento == edDuplicataServico ? QStringLiteral("DS")
                                                         : QString();
}

} // namespace orv::banco070
