// Bank 077 boleto rules. The bank assigns the nosso número; a title whose nosso número is
// still its document number has not come back in a return yet, and gets no barcode.
#include "boleto/banks/Banco077/Banco077.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

namespace orv::banco077 {
namespace {

// The messages as the bank's users know them, each line ended by a lone carriage return.
constexpr QStringView kSemCodigoInter = u"Não é possível gerar o código de barras do Inter sem o \"CODIGO_INTER\" "
                                        u"com 7 caracteres \r no parametro da conta corrente";
constexpr QStringView kAntesDoRetorno = u"Atenção!\rO boleto do Banco Inter só poderá ser impresso após o "
                                        u"carregamento do arquivo retorno.\rSem o retorno, não há como saber o "
                                        u"\"Nosso Número\".";

// A number as its value, 0 when it is none; eleven digits fit.
std::int64_t valor(const QString &numero)
{
    return cnab::digitsValue(numero).value_or(cnab::parseIntegerOr(numero, 0));
}

} // namespace

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    return t.NossoNumero.right(1);
}

QString GetCampoLivreCodigoBarra(TgbTitulo &t)
{
    if (t.ValorDocumento <= 0)
        t.SomenteRecibo = true;
    const QString codigoInter = t.LerParametro(QStringLiteral("CODIGO_INTER"));
    if (codigoInter.size() != 7 && !t.SomenteRecibo)
        cnab::falhar(kSemCodigoInter);
    const std::int64_t documento = valor(t.NumeroDocumento);
    if (valor(t.NossoNumero) == documento && documento != 0 && !t.SomenteRecibo)
        cnab::falhar(kAntesDoRetorno);
    // A receipt has no code of the bank's: no places for it.
    return comum::Numeros({{t.Cedente().ContaBancaria().CodigoAgencia, 4, "CodigoAgencia"},
                           {t.Carteira, 3, "Carteira"},
                           {codigoInter, static_cast<int>(codigoInter.size()), "CODIGO_INTER"},
                           {t.NossoNumero, 11, "NossoNumero"}})
        .toString();
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteira,
                    QString &especie)
{
    const TgbCedente &c = t.Cedente();
    const QString &agencia = c.ContaBancaria().CodigoAgencia;
    agenciaCodigoCedente = agencia + u'/' + c.CodigoCedente + c.DigitoCodigoCedente;
    carteira = left(t.Carteira, 3);
    nossoNumero = agencia + u'/' + carteira + u'/' + right0(t.NossoNumero, 11);
    especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("DM")
              : t.EspecieDocumento == edDuplicataServico ? QStringLiteral("DS")
                                                         : QStringLiteral("OU");
}

} // namespace orv::banco077
