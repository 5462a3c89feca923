// Bank 748 boleto rules: a nosso número of the document's year, "2", five digits and a
// modulo-11 digit over the payee's codes; a free field closed by its own modulo-11 digit.
#include "boleto/banks/Banco748/Banco748.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

#include <algorithm>

namespace orv::banco748 {
namespace {

// The 19 digits the check digit is computed over: agency (4), payee code (6) and its digit
// (1), then the nosso número without its digit: "yy" of DataDocumento, "2" and the five digits.
constexpr int kInicioNossoNumero = 11;

// For the free field (`nomeados`) a field holding anything but digits is refused naming it; the
// check digit counts such a character as its rule says.
comum::Numeros digitosNossoNumero(const TgbTitulo &t, bool nomeados = false)
{
    const TgbCedente &c = t.Cedente();
    const int yy = cnab::toYmd(t.DataDocumento, "DataDocumento").year % 100;
    const char16_t ano[] = {static_cast<char16_t>(u'0' + yy / 10), static_cast<char16_t>(u'0' + yy % 10), u'2'};
    const auto nome = [nomeados](const char *campo) { return nomeados ? campo : nullptr; };
    return comum::Numeros({{c.ContaBancaria().CodigoAgencia, 4, nome("CodigoAgencia")},
                           {c.CodigoCedente, 6, nome("CodigoCedente")},
                           {c.DigitoCodigoCedente, 1, nome("DigitoCodigoCedente")},
                           {QStringView(ano, 3), 3},
                           {t.NossoNumero, 5, nome("NossoNumero")}});
}

// The bank numbers its titles in five digits. The number is read as a whole number, so
// leading zeros do not count; a longer run of digits is refused as well when it is beyond
// the integer range, instead of losing its leading digits.
void verificarCincoDigitos(const QString &nossoNumero)
{
    const QStringView texto = QStringView(nossoNumero).trimmed();
    const bool digitos = !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
    qsizetype tamanho = 0;
    if (digitos) {
        qsizetype zeros = 0;
        while (zeros < texto.size() - 1 && texto[zeros] == u'0')
            ++zeros;
        tamanho = texto.size() - zeros;
    } else {
        tamanho = QString::number(cnab::parseIntegerOr(nossoNumero, 0)).size();
    }
    if (tamanho > 5)
        cnab::falhar(u"Atenção! O Sicredi aceita apenas 5 caracteres no \"Nosso Número\".");
}

// The check digit of the digits: modulo 11, "0" for a remainder of 0 or 1.
QChar digito(QStringView digitos)
{
    return QChar(u'0' + DigitoModulo11(digitos, 9));
}

} // namespace

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    verificarCincoDigitos(t.NossoNumero);
    return QString(digito(digitosNossoNumero(t).view()));
}

QString nossoNumeroCompleto(const TgbTitulo &t)
{
    verificarCincoDigitos(t.NossoNumero);
    const comum::Numeros numeros = digitosNossoNumero(t);
    const QStringView digitos = numeros.view();
    return digitos.mid(kInicioNossoNumero) + digito(digitos);
}

bool temChavePix(const TgbTitulo &t)
{
    return !t.LerParametroView(u"CHAVE_PIX").trimmed().isEmpty();
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    verificarCincoDigitos(t.NossoNumero);
    const comum::Numeros carteira({{t.Carteira, 1, "Carteira"}, {u"1", 1}});
    const comum::Numeros numeros = digitosNossoNumero(t, true);
    const QStringView d = numeros.view();
    const QString campo = carteira.view() + d.mid(kInicioNossoNumero) + digito(d) + d.left(kInicioNossoNumero) + u"10";
    return campo + digito(campo);
}

void FormatarBoleto(const TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero,
                    QString &carteira, QString &especie)
{
    const TgbCedente &c = t.Cedente();
    agenciaCodigoCedente = c.ContaBancaria().CodigoAgencia + u'.' + c.CodigoCedente.left(2) + u'.'
                           + c.CodigoCedente.mid(2, 5) + c.DigitoCodigoCedente;
    const QString n = nossoNumeroCompleto(t);
    nossoNumero = QStringView(n).left(2) + u'/' + QStringView(n).mid(2, 6) + u'-' + QStringView(n).right(1);
    carteira = left(t.Carteira, 1);
    if (!t.LerParametro(QStringLiteral("ESPECIE_DOCUMENTO")).isEmpty())
        especie = SiglaEspecieDocumento(t);
    else
        especie = t.EspecieDocumento == edDuplicataMercantil ? QStringLiteral("DM")
                  : t.EspecieDocumento == edDuplicataServico ? QStringLiteral("DSI")
                                                             : QString();
}

} // namespace orv::banco748
