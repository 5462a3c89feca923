// Bank 001 boleto rules: the nosso número check digit, the barcode free field and the
// texts printed on the boleto. The layout depends on the length of the payee code
// (6 or 7 digits) unless the account's ANEXO parameter is 3.
#include "boleto/banks/Banco001/Banco001.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/Especies.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco001 {
namespace {

// The match is on the exact text, so a value such as "03" does not count.
bool anexo3(const TgbTitulo &t)
{
    return t.LerParametro(QStringLiteral("ANEXO")) == QLatin1String("3");
}

} // namespace

// Starts from "0", which stays when neither test holds. The tests run in sequence, not as
// alternatives, so with ANEXO 3 and carteira 11 the digit over 17 places replaces the one over
// code and number.
QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    QString digito = QStringLiteral("0");
    // Code 123456 with number 00789 puts the eleven digits 12345600789 through modulo 11.
    if (anexo3(t))
        digito = CalcularModulo11(right0(t.Cedente().CodigoCedente, 6) + right0(t.NossoNumero, 5), 9,
                                  false, true);
    if (t.Carteira == QLatin1String("11"))
        digito = CalcularModulo11(right0(t.NossoNumero, 17), 9, false, true);
    return digito;
}

// Each filled form adds up to the 25 digits of the barcode free field: 6+5+4+8+2, 6+17+2 or
// 6+7+10+2. Changing one width means changing another in the same branch.
QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbCedente &c = t.Cedente();
    const TgbContaBancaria &conta = c.ContaBancaria();
    // Tested before the code length, so with ANEXO 3 the length of the payee code does not choose
    // the form.
    if (anexo3(t))
        return comum::Numeros({{c.CodigoCedente, 6, "CodigoCedente"},
                               {t.NossoNumero, 5, "NossoNumero"},
                               {conta.CodigoAgencia, 4, "CodigoAgencia"},
                               {conta.NumeroConta, 8, "NumeroConta"},
                               {t.Carteira, 2, "Carteira"}})
            .toString();
    switch (c.CodigoCedente.size()) {
    case 6:
        // A number the bank gave stands at the left of its places.
        if (t.NossoNumeroGeradoPeloBanco)
            return comum::Numeros({{c.CodigoCedente, 6, "CodigoCedente"},
                                   {t.NossoNumero, 17, "NossoNumero", comum::Alinhamento::Esquerda},
                                   {t.Carteira, 2, "Carteira"}})
                .toString();
        // Without a bank-given number the last two digits are the constant 21, not the title's
        // carteira.
        return comum::Numeros({{c.CodigoCedente, 6, "CodigoCedente"}, {t.NossoNumero, 17, "NossoNumero"}, {u"21", 2}})
            .toString();
    case 7:
        return comum::Numeros({{u"000000", 6},
                               {c.CodigoCedente, 7, "CodigoCedente"},
                               {t.NossoNumero, 10, "NossoNumero"},
                               {t.Carteira, 2, "Carteira"}})
            .toString();
    // An unsupported code length gives an empty string, not an error.
    default:
        return {};
    }
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbContaBancaria &conta = t.Cedente().ContaBancaria();
    // The account passes through an integer, so its leading zeros are dropped: agency 1234-5 with
    // account 00012345-6 prints as "1234-5 / 12345-6".
    const QString agencia = right0(conta.CodigoAgencia, 4) + u'-' + conta.DigitoAgencia + QStringLiteral(" / ")
                            + QString::number(cnab::parseIntegerOr(conta.NumeroConta, 0)) + u'-'
                            + conta.DigitoConta;
    const qsizetype tamanho = t.Cedente().CodigoCedente.size();
    if (anexo3(t)) {
        nossoNumero = right0(t.Cedente().CodigoCedente, 6) + right0(t.NossoNumero, 5) + u'-'
                      + t.CalcularDigitoNossoNumero();
    } else if (tamanho == 6) {
        nossoNumero = right0(t.NossoNumero, 17);
        // In this form only carteira 11 shows a check digit; the seven-digit form below shows
        // none.
        if (t.Carteira == QLatin1String("11"))
            nossoNumero += u'-' + t.CalcularDigitoNossoNumero();
    } else if (tamanho == 7) {
        nossoNumero = right0(t.Cedente().CodigoCedente, 7) + right0(t.NossoNumero, 10);
    } else {
        // The message takes the place of the agency text, and the early return leaves nossoNumero,
        // carteira and especie as the caller passed them.
        agenciaCodigoCedente = QStringLiteral("Convenio Somente 6 ou 7 posições");
        return;
    }
    agenciaCodigoCedente = agencia;
    carteira = t.Carteira;
    especie = comum::siglaDuplicata(t.EspecieDocumento);
}

} // namespace orv::banco001
