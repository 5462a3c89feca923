// Bank 070 boleto rules. One key serves the check digits, the free field and the printed
// nosso número: "000", agency, account and its digit, the carteira's digit, nosso número and
// "070" (23 characters), then their two control digits.
#include "boleto/banks/Banco070/Banco070.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco070 {
namespace {

// The key's first 23 characters, each part right-aligned with "0" to its width, the account's
// digit as stored. For the free field (`nomeados`) a field holding anything but digits is refused
// naming it; the check digits count such a character as their rule says.
comum::Numeros prefixo(const TgbTitulo &t, bool nomeados)
{
    exigirDigitoConta(t);
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    const char16_t carteira = digitoCarteira(t);
    const auto nome = [nomeados](const char *campo) { return nomeados ? campo : nullptr; };
    return comum::Numeros({{u"000", 3},
                           {conta.CodigoAgencia, 3, nome("CodigoAgencia")},
                           {conta.NumeroConta, 6, nome("NumeroConta")},
                           {conta.DigitoConta, 1},
                           {QStringView(&carteira, 1), 1},
                           {t.NossoNumero, 6, nome("NossoNumero")},
                           {kCodigo, 3}});
}

const QString &instrucaoVencido()
{
    static const QString texto = QStringLiteral("Não receber após 60 dias do vencimento");
    return texto;
}

} // namespace

void exigirDigitoConta(const TgbTitulo &t)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    if (conta.DigitoConta.size() != 1)
        cnab::falhar(cnab::kValorTamanhoExato.toString().arg(conta.DigitoConta, u"DigitoConta").arg(1));
    cnab::ParteNumero(conta.DigitoConta, "DigitoConta", 1, cnab::Branco::Recusado);
}

char16_t digitoCarteira(const TgbTitulo &t)
{
    if (t.Carteira == u"COB" || t.Carteira == u"1")
        return u'1';
    if (t.Carteira == u"2")
        return u'2';
    cnab::falhar(QStringLiteral("A carteira \"%1\" não é aceita pelo %2: as carteiras do banco são COB, 1 e 2")
                     .arg(t.Carteira, GetNomeBanco()));
}

int digitosNossoNumero(const TgbTitulo &t)
{
    return comum::digitosModulo10e11(prefixo(t, false).view());
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return comum::textoDoisDigitos(digitosNossoNumero(t));
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    // The fields first: the digits read the key as numbers.
    const comum::Numeros numeros = prefixo(t, true);
    return numeros.view() + CalcularDigitoNossoNumero(t);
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
