// Bank 399 boleto rules. Carteira CNR: a 13-digit nosso número checked twice, the second
// time together with the payee code and the due date, and a Julian due date in the barcode.
// Carteira CSB: a 5-digit nosso número behind the account's 5-character RANGE.
#include "boleto/banks/Banco399/Banco399.h"

#include "boleto/banks/Comum/Digitos.h"

#include "boleto/core/CheckDigits.h"
#include "boleto/core/CnabFrames.h"
#include "boleto/core/CnabMessages.h"
#include "boleto/core/CnabValues.h"
#include "boleto/core/FieldFormatter.h"
#include "boleto/core/Titulo.h"

#include <iterator>

namespace orv::banco399 {
namespace {

// Modulo 11 of a number's decimal digits, laid out in place.
int digitoDoNumero(std::int64_t numero)
{
    char16_t digitos[20];
    qsizetype inicio = std::size(digitos);
    do {
        digitos[--inicio] = static_cast<char16_t>(u'0' + numero % 10);
        numero /= 10;
    } while (numero > 0);
    return DigitoModulo11(QStringView(digitos + inicio, digitos + std::size(digitos)), 9);
}

QString digitoCnr(const TgbTitulo &t)
{
    const comum::Numeros n({{t.NossoNumero, 13}});
    const int d1 = DigitoModulo11(n.view(), 9);
    const bool comVencimento = t.DataVencimento != 0;
    const int tipo = comVencimento ? 4 : 5;
    // The fifteen digits of the number, D1 and the type (the modulo above took only digits),
    // and the payee code: a sum in 64 bits, never negative.
    std::int64_t soma = *cnab::digitsValue(n.view()) * 100 + d1 * 10 + tipo
                        + cnab::parseInteger(comum::Numeros({{t.Cedente().CodigoCedente, 7}}).view());
    if (comVencimento) {
        const cnab::Ymd d = cnab::toYmd(t.DataVencimento, "DataVencimento");
        soma += d.day * 10000 + d.month * 100 + d.year % 100;   // the date written "ddmmyy"
    }
    const QChar texto[] = {QChar(u'0' + d1), QChar(u'0' + tipo), QChar(u'0' + digitoDoNumero(soma))};
    return QString(texto, std::size(texto));
}

// The due date as the day of the year in three digits and the year's last digit: 1 February
// 2025 is 0325.
QString dataJuliana(DateTime data)
{
    if (data == 0)
        return QStringLiteral("0000");
    const int ano = cnab::toYmd(data, "DataVencimento").year;
    const int dia = static_cast<int>(data - (cnab::encodeDate(ano, 1, 1) - 1));
    return QStringLiteral("%1%2").arg(dia, 3, 10, QLatin1Char('0')).arg(ano % 10);
}

// A stored code the barcode takes as it is: of another width, the free field would not be the
// 25 characters a barcode reader counts on.
QStringView exigirTamanho(QStringView valor, const char *campo, int tamanho)
{
    if (valor.size() != tamanho)
        cnab::falhar(cnab::kValorTamanhoExato.toString().arg(valor, QLatin1StringView(campo)).arg(tamanho));
    return valor;
}

} // namespace

Carteira carteira(const TgbTitulo &t)
{
    // The usual spellings first: a writer asks on every line.
    if (t.Carteira == u"CSB")
        return Carteira::CSB;
    if (t.Carteira == u"CNR")
        return Carteira::CNR;
    if (t.Carteira.compare(u"CNR", Qt::CaseInsensitive) == 0)
        return Carteira::CNR;
    if (t.Carteira.compare(u"CSB", Qt::CaseInsensitive) == 0)
        return Carteira::CSB;
    return Carteira::Outra;
}

QStringView range(const TgbTitulo &t)
{
    return t.LerParametroView(u"RANGE");
}

char16_t digitoCsb(const TgbTitulo &t)
{
    if (cnab::parseIntegerOr(t.NossoNumero, 0) > 99999)
        cnab::falhar(u"Essa carteira não suporte um nosso número maior que 99999.");
    const comum::Numeros digitos({{range(t), 5}, {t.NossoNumero, 5}});
    return static_cast<char16_t>(u'0' + DigitoModulo11(digitos.view(), 7));
}

QString CalcularDigitoNossoNumero(const TgbTitulo &t)
{
    switch (carteira(t)) {
    case Carteira::CNR: return digitoCnr(t);
    case Carteira::CSB: return QString(QChar(digitoCsb(t)));
    case Carteira::Outra: break;
    }
    return QStringLiteral("0");
}

QString GetCampoLivreCodigoBarra(const TgbTitulo &t)
{
    const TgbCedente &c = t.Cedente();
    switch (carteira(t)) {
    case Carteira::CNR:
        return comum::Numeros({{c.CodigoCedente, 7, "CodigoCedente"}, {t.NossoNumero, 13, "NossoNumero"}}).view()
               + dataJuliana(t.DataVencimento) + QStringLiteral("2");
    case Carteira::CSB: {
        const comum::Numeros rangeNosso(
            {{exigirTamanho(range(t), "RANGE", 5), 5, "RANGE"}, {t.NossoNumero, 5, "NossoNumero"}});
        const QChar digito(digitoCsb(t));
        exigirTamanho(QString(c.CodigoCedente + c.DigitoCodigoCedente), "CodigoCedente + DigitoCodigoCedente", 11);
        const comum::Numeros codigo(
            {{c.CodigoCedente, 11, c.DigitoCodigoCedente, "CodigoCedente", "DigitoCodigoCedente"}, {u"001", 3}});
        return rangeNosso.view() + digito + codigo.view();
    }
    case Carteira::Outra: break;
    }
    return {};
}

void FormatarBoleto(TgbTitulo &t, QString &agenciaCodigoCedente, QString &nossoNumero, QString &carteiraTexto,
                    QString &especie)
{
    t.setLocalPagamento(
        QStringLiteral("PAGAR EM QUALQUER AGÊNCIA BANCARIA ATÉ O VENCIMENTO OU CANAIS ELETRONICOS DO HSBC"));
    const TgbCedente &c = t.Cedente();
    switch (carteira(t)) {
    case Carteira::CNR:
        agenciaCodigoCedente = c.CodigoCedente;
        nossoNumero = right0(t.NossoNumero, 13) + u'-' + digitoCnr(t);
        break;
    case Carteira::CSB:
        agenciaCodigoCedente = c.CodigoCedente + c.DigitoCodigoCedente;
        nossoNumero = comum::Numeros({{range(t), 5}, {t.NossoNumero, 5}}).view() + u'-' + QChar(digitoCsb(t));
        break;
    case Carteira::Outra:
        break;
    }
    carteiraTexto = left(t.Carteira, 3);
    especie = t.EmissaoBoleto == ebBancoEmite ? QStringLiteral("CE") : QStringLiteral("PD");
}

} // namespace orv::banco399
