// A number a bank keeps in parts (a payee code and its check digit, an agency and its digit, a
// nosso número and its digits) is written into a numeric field as the parts side by side, each
// trimmed first as the field formatting trims a code on its own (cnab::numeroEmPartes): a blank
// at one end of a part stands nowhere among the digits, and no digit is pushed out of the field.
// A part that still holds anything but digits is refused naming its field, and so is one wider
// than the places the bank reads it at (cut, it would be another agency or payee) and a blank
// payee code (zeros name nobody). Each bank's field is a row: the bytes at its positions
// written by hand from the bank's layout.
#include "tests/boleto/banks/BankFixtures.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The payee of every row before the row changes one part: agency 1234-5, account 12345-6, code
// 1234567-8.
TgbTitulo titulo(const char *banco)
{
    TgbTitulo t = fixtures::tituloRemessa(QString::fromLatin1(banco));
    TgbCedente &c = t.editarCedente();
    TgbContaBancaria &conta = c.editarContaBancaria();
    conta.CodigoAgencia = u"1234"_qs;
    conta.DigitoAgencia = u"5"_qs;
    conta.NumeroConta = u"12345"_qs;
    conta.DigitoConta = u"6"_qs;
    c.CodigoCedente = u"1234567"_qs;
    c.DigitoCodigoCedente = u"8"_qs;
    return t;
}

struct Escrita
{
    QStringList linhas;
    QString falha;
};

Escrita escrever(const char *banco, TgbLayoutArquivo layout, const TgbTitulo &t)
{
    TgbLoteCobranca lote = fixtures::lote400({t});
    lote.LayoutArquivo = layout;
    Escrita out;
    out.falha = fixtures::failure([&] { fixtures::banco(banco).GerarRemessa(lote, out.linhas); });
    return out;
}

constexpr int kUltima = -1;   // the file's last line (its trailer)

TEST(NumerosEmPartes, EachPartTrimmedBeforeItIsJoined)
{
    const struct
    {
        const char *nome;
        const char *banco;
        TgbLayoutArquivo layout;
        void (*preparar)(TgbTitulo &);
        int linha;   // 0 the header, 1 the first detail, 2 a CNAB240 segment P, kUltima the trailer
        int posicao;
        const char16_t *esperado;
    } casos[] = {
        // 033 CNAB240 P 45-57: the number and its digit (000000000123: 3×2 + 2×3 + 1×4 = 16, 11 - 5 = 6).
        {"033 nosso número", "033", laCNAB240, [](TgbTitulo &t) { t.NossoNumero = u"123 "_qs; }, 2, 45,
         u"0000000001236"},
        // 041 header 31-39 and detail 22-30: the code and its digit; detail 63-72: the number and
        // its two digits (00000077: 81).
        {"041 code, header", "041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"1234567 "_qs; },
         0, 31, u"012345678"},
        {"041 code, detail", "041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"1234567 "_qs; },
         1, 22, u"012345678"},
        {"041 code's digit", "041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u" 8"_qs; },
         0, 31, u"012345678"},
        {"041 nosso número", "041", laCNAB400, [](TgbTitulo &t) { t.NossoNumero = u"77 "_qs; }, 1, 63, u"0000007781"},
        // 070 header 13-19 and detail 9-15: the account and its digit (a digit of other than one
        // character its boleto key refuses).
        {"070 account, header", "070", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"12345 "_qs; }, 0, 13, u"0123456"},
        {"070 account, detail", "070", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"12345 "_qs; }, 1, 9, u"0123456"},
        // 077 detail 28-37: the account's digits and its digit.
        {"077 account's digit", "077", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u" 6"_qs; }, 1, 28, u"0000123456"},
        // 237 header 27-46 and 336 header 27-38: the code and its digit.
        {"237 code", "237", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"1234567 "_qs; }, 0, 27,
         u"00000000000012345678"},
        {"237 code's digit", "237", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"\r8"_qs; },
         0, 27, u"00000000000012345678"},
        {"336 code", "336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"1234567 "_qs; }, 0, 27,
         u"000012345678"},
        // 748 header 27-31 and trailer 6-10: characters 3 to 6 of the code, as the code reads
        // trimmed, and its digit (12345: 345 and 8).
        {"748 code, header", "748", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12345 "_qs; }, 0,
         27, u"03458"},
        {"748 code, trailer", "748", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12345 "_qs; },
         kUltima, 6, u"03458"},
        {"748 code, blank before", "748", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u" 12345"_qs; }, 0, 27, u"03458"},
        // 756 CNAB400: header 27-31 the agency and its digit, 32-40 the code's digits and its
        // digit; detail 18-22 and 143-147 the agency's digits and its digit, 23-31 the account's.
        {"756 agency, header", "756", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234 "_qs; }, 0, 27, u"12345"},
        {"756 code's digit, header", "756", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u" 8"_qs; }, 0, 32, u"012345678"},
        {"756 agency's digit, detail 18", "756", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoAgencia = u" 5"_qs; }, 1, 18, u"12345"},
        {"756 agency's digit, detail 143", "756", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoAgencia = u" 5"_qs; }, 1, 143, u"12345"},
        {"756 account's digit", "756", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u" 6"_qs; }, 1, 23, u"000123456"},
        // 756 CNAB240 P 38-47: the number and its digit. Agency 1234, code 123456-7 and number
        // 123 weighted 3, 7, 9, 1 from the right sum 204 (6 left): 5.
        {"756 nosso número", "756", laCNAB240,
         [](TgbTitulo &t) {
             t.editarCedente().CodigoCedente = u"123456"_qs;
             t.editarCedente().DigitoCodigoCedente = u"7"_qs;
             t.NossoNumero = u"123 "_qs;
         },
         2, 38, u"0000001235"},
        // The digit counts the code as the field does: "123456 " followed by "7" is 0001234567.
        {"756 nosso número's digit over the code trimmed", "756", laCNAB240,
         [](TgbTitulo &t) {
             t.editarCedente().CodigoCedente = u"123456 "_qs;
             t.editarCedente().DigitoCodigoCedente = u"7"_qs;
         },
         2, 38, u"0000001235"},
        // 336 detail 18-29 and 422 header 27-40 and detail 18-31: texts the bank reads as numbers
        // (agency, digit, account, digit at 422), each part trimmed.
        {"336 account's digit", "336", laCNAB400,
         [](TgbTitulo &t) {
             t.editarCedente().editarContaBancaria().NumeroConta = u"3"_qs;
             t.editarCedente().editarContaBancaria().DigitoConta = u"   7"_qs;
         },
         1, 18, u"37          "},
        {"422 code's digit, header", "422", laCNAB400,
         [](TgbTitulo &t) {
             t.editarCedente().CodigoCedente = u"1234457"_qs;
             t.editarCedente().DigitoCodigoCedente = u" 1"_qs;
         },
         0, 27, u"12344571      "},
        {"422 code, detail", "422", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"123445678901 "_qs; }, 1, 18, u"1234456789018 "},
        // A code on its own and a part trimmed of DEL, a C1 control or a no-break space as of a
        // blank: 033 CNAB400 header 31-38, 001 CNAB240 header 33-41.
        {"033 code ending in a no-break space", "033", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12345678\u00A0  "_qs; }, 0, 31, u"12345678"},
        {"001 code ending in a no-break space", "001", laCNAB240,
         [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12345678\u00A0  "_qs; }, 0, 33, u"012345678"},
        {"756 agency ending in DEL", "756", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"1234\u007F"_qs; }, 0, 27, u"12345"},
        {"237 code's digit after a C1 control", "237", laCNAB400,
         [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"\u00858\u00A0"_qs; }, 0, 27,
         u"00000000000012345678"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo(c.banco);
        c.preparar(t);
        const Escrita e = escrever(c.banco, c.layout, t);
        ASSERT_EQ(e.falha, QString()) << c.nome;
        const QString linha = c.linha == kUltima ? e.linhas.value(e.linhas.size() - 1) : e.linhas.value(c.linha);
        const QString esperado = QString::fromUtf16(c.esperado);
        EXPECT_EQ(linha.mid(c.posicao - 1, esperado.size()), esperado) << c.nome;
    }
}

TEST(NumerosEmPartes, APartWithAnotherCharacterIsRefusedNamingItsField)
{
    const struct
    {
        const char *banco;
        TgbLayoutArquivo layout;
        void (*preparar)(TgbTitulo &);
        const char16_t *valor;
        const char *campo;
    } casos[] = {
        {"033", laCNAB240, [](TgbTitulo &t) { t.NossoNumero = u"12A3"_qs; }, u"12A3", "NossoNumero"},
        {"041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12A4567"_qs; }, u"12A4567",
         "CodigoCedente"},
        {"041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"X"_qs; }, u"X",
         "DigitoCodigoCedente"},
        {"041", laCNAB400, [](TgbTitulo &t) { t.NossoNumero = u"1 2"_qs; }, u"1 2", "NossoNumero"},
        {"070", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"12-45"_qs; },
         u"12-45", "NumeroConta"},
        {"070", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u"X"_qs; }, u"X",
         "DigitoConta"},
        {"077", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u"X"_qs; }, u"X",
         "DigitoConta"},
        {"237", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12 4567"_qs; }, u"12 4567",
         "CodigoCedente"},
        {"237", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"P"_qs; }, u"P",
         "DigitoCodigoCedente"},
        {"336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12A4567"_qs; }, u"12A4567",
         "CodigoCedente"},
        {"336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"8-"_qs; }, u"8-",
         "DigitoCodigoCedente"},
        // Characters 3 to 6 of the code are what 748 writes.
        {"748", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12A45"_qs; }, u"A45",
         "CodigoCedente"},
        {"748", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"X"_qs; }, u"X",
         "DigitoCodigoCedente"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"12A4"_qs; },
         u"12A4", "CodigoAgencia"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoAgencia = u"X"_qs; }, u"X",
         "DigitoAgencia"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"X"_qs; }, u"X",
         "DigitoCodigoCedente"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u"X"_qs; }, u"X",
         "DigitoConta"},
        {"756", laCNAB240, [](TgbTitulo &t) { t.NossoNumero = u"12A"_qs; }, u"12A", "NossoNumero"},
        {"336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoConta = u"X"_qs; }, u"X",
         "DigitoConta"},
        {"422", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12A4567"_qs; }, u"12A4567",
         "CodigoCedente"},
        {"422", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"8-"_qs; }, u"8-",
         "DigitoCodigoCedente"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo(c.banco);
        c.preparar(t);
        const QString mensagem = QStringLiteral("O valor \"%1\" do campo %2 deve ter só dígitos")
                                     .arg(QString::fromUtf16(c.valor), QLatin1StringView(c.campo));
        EXPECT_EQ(escrever(c.banco, c.layout, t).falha, mensagem) << c.banco << " " << c.campo;
    }
}

// A part wider than the places the bank reads it at loses a digit that names the agency or the
// payee, and a blank payee code is written as zeros: both are refused naming the field.
TEST(NumerosEmPartes, APartWiderThanItsPlacesOrABlankCodeIsRefused)
{
    const struct
    {
        const char *banco;
        TgbLayoutArquivo layout;
        void (*preparar)(TgbTitulo &);
        const char16_t *mensagem;
    } casos[] = {
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().CodigoAgencia = u"12345"_qs; },
         u"O valor 12345 do campo CodigoAgencia não cabe em 4 posições"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().DigitoAgencia = u"12"_qs; },
         u"O valor 12 do campo DigitoAgencia não cabe em 1 posições"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"123456789"_qs; },
         u"O valor 123456789 do campo CodigoCedente não cabe em 8 posições"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"123456789"_qs; },
         u"O valor 123456789 do campo NumeroConta não cabe em 8 posições"},
        {"748", laCNAB400, [](TgbTitulo &t) { t.editarCedente().DigitoCodigoCedente = u"83"_qs; },
         u"O valor 83 do campo DigitoCodigoCedente não cabe em 1 posições"},
        {"041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"123456789012"_qs; },
         u"O valor 123456789012 do campo CodigoCedente não cabe em 8 posições"},
        {"237", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12345678901234567890"_qs; },
         u"O valor 12345678901234567890 do campo CodigoCedente não cabe em 19 posições"},
        {"336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"123456789012"_qs; },
         u"O valor 123456789012 do campo CodigoCedente não cabe em 11 posições"},
        {"336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"123456789012"_qs; },
         u"O valor 123456789012 do campo NumeroConta não cabe em 11 posições"},
        {"422", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"123456789012345678"_qs; },
         u"O valor 123456789012345678 do campo CodigoCedente não cabe em 13 posições"},
        {"077", laCNAB400, [](TgbTitulo &t) { t.editarCedente().editarContaBancaria().NumeroConta = u"1234567890"_qs; },
         u"O valor 1234567890 do campo NumeroConta não cabe em 9 posições"},
        {"041", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u" \u00A0"_qs; },
         u"O campo CodigoCedente está em branco; ele deve ter dígitos"},
        {"237", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente.clear(); },
         u"O campo CodigoCedente está em branco; ele deve ter dígitos"},
        {"336", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"   "_qs; },
         u"O campo CodigoCedente está em branco; ele deve ter dígitos"},
        {"422", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente.clear(); },
         u"O campo CodigoCedente está em branco; ele deve ter dígitos"},
        {"748", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente = u"12"_qs; },
         u"O campo CodigoCedente está em branco; ele deve ter dígitos"},
        {"756", laCNAB400, [](TgbTitulo &t) { t.editarCedente().CodigoCedente.clear(); },
         u"O campo CodigoCedente está em branco; ele deve ter dígitos"},
    };
    for (const auto &c : casos) {
        TgbTitulo t = titulo(c.banco);
        c.preparar(t);
        EXPECT_EQ(escrever(c.banco, c.layout, t).falha, QString::fromUtf16(c.mensagem)) << c.banco << " " << QString::fromUtf16(c.mensagem).toStdString();
    }
}

// The barcode's free field takes the code and its digit as the file does: a blank at the end of
// the code (or at the start of the digit) stands nowhere among the barcode's digits.
TEST(NumerosEmPartes, TheFreeFieldTakesTheCodeTrimmed)
{
    const struct
    {
        const char *banco;
        const char16_t *carteira;   // nullptr: the fixture's
        const char16_t *codigo;     // nullptr: the fixture's 1234567, with its digit 8
    } casos[] = {{"320", nullptr, nullptr}, {"394", nullptr, nullptr}, {"336", u"1", nullptr},
                 {"409", nullptr, nullptr}, {"422", nullptr, nullptr},
                 // The code and its digit fit its 7 places.
                 {"756", u"1", u"123456"}};
    for (const auto &c : casos) {
        TgbTitulo t = titulo(c.banco);
        if (c.carteira)
            t.Carteira = QString::fromUtf16(c.carteira);
        if (c.codigo)
            t.editarCedente().CodigoCedente = QString::fromUtf16(c.codigo);
        const QString codigoLimpo = t.Cedente().CodigoCedente;
        const QString digitoLimpo = t.Cedente().DigitoCodigoCedente;
        const TgbBancoModulo &banco = fixtures::banco(c.banco);
        const QString campoLivre = banco.GetCampoLivreCodigoBarra(t);
        for (const auto &[codigo, digito] :
             {std::pair{QString(codigoLimpo + u' '), digitoLimpo}, std::pair{codigoLimpo, QString(u' ' + digitoLimpo)}}) {
            TgbTitulo comBranco = t;
            comBranco.editarCedente().CodigoCedente = codigo;
            comBranco.editarCedente().DigitoCodigoCedente = digito;
            EXPECT_EQ(banco.GetCampoLivreCodigoBarra(comBranco), campoLivre) << c.banco << " " << codigo.toStdString();
        }
    }
}

// A barcode is digits only: a code or digit the file refuses for another character is refused
// by the free field too, naming its field.
TEST(NumerosEmPartes, TheFreeFieldRefusesAPartWithAnotherCharacter)
{
    const struct
    {
        const char *banco;
        const char16_t *carteira;   // nullptr: the fixture's
    } casos[] = {{"320", nullptr}, {"394", nullptr}, {"336", u"1"}, {"409", nullptr}, {"422", nullptr}, {"756", u"1"}};
    for (const auto &c : casos) {
        for (const auto &[codigo, digito, valor, campo] :
             {std::tuple{u"12A4567"_qs, u"8"_qs, u"12A4567"_qs, "CodigoCedente"},
              std::tuple{u"1234567"_qs, u"X"_qs, u"X"_qs, "DigitoCodigoCedente"}}) {
            TgbTitulo t = titulo(c.banco);
            if (c.carteira)
                t.Carteira = QString::fromUtf16(c.carteira);
            t.editarCedente().CodigoCedente = codigo;
            t.editarCedente().DigitoCodigoCedente = digito;
            EXPECT_EQ(fixtures::failure([&] { fixtures::banco(c.banco).GetCampoLivreCodigoBarra(t); }),
                      QStringLiteral("O valor \"%1\" do campo %2 deve ter só dígitos").arg(valor, QLatin1StringView(campo)))
                << c.banco << " " << campo;
        }
    }
}

} // namespace
