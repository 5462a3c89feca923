// The tables several banks share (boleto/banks/Comum).
#include "tests/boleto/banks/BankFixtures.h"

#include "boleto/banks/Comum/Digitos.h"
#include "boleto/banks/Comum/OcorrenciasRetorno400.h"

#include "boleto/core/FieldFormatter.h"

#include <gtest/gtest.h>

namespace {

using namespace orv::comum;

TEST(OcorrenciasRetorno400, TextsAndEventsOfBothTables)
{
    struct Caso
    {
        const char16_t *codigo;
        bool com05;   // the table of 748 and 756
        const char16_t *texto;
        TTipoOcorrencia tipo;
    };
    constexpr bool sem = false;
    constexpr bool com = true;
    const Caso casos[] = {
        {u"02", sem, u"02-Entrada Confirmada", toRetornoRegistroConfirmado},
        {u"05", com, u"05-Liquidação Sem Registro", toRetornoLiquidadoSemRegistro},
        {u"05", sem, u"", toRetornoOutrasOcorrencias},
        {u"06", com, u"06-Liquidação  normal", toRetornoLiquidado},   // two blanks, as the banks write it
        {u"23", sem, u"22-Entrada do Título em Cartório", toRetornoEncaminhadoACartorio},
        {u"24", com, u"23-Entrada rejeitada por CEP Irregular", toRetornoRegistroRecusado},
        {u"30", sem, u"30-Alteração de Outros Dados Rejeitados", toRetornoComandoRecusado},
        {u"35", sem, u"35-Desagendamento do débito automático", toRetornoOutrasOcorrencias},
        {u"99", com, u"", toRetornoRegistroRecusado},
        {u"07", com, u"", toRetornoOutrasOcorrencias},
        {u" 2", sem, u"02-Entrada Confirmada", toRetornoRegistroConfirmado},   // a leading blank reads as a number
    };
    for (const Caso &c : casos) {
        const QString codigo = QString::fromUtf16(c.codigo);
        const std::span<const OcorrenciaRetorno> adicionais =
            c.com05 ? std::span<const OcorrenciaRetorno>(kOcorrenciasRetorno400Com05) : std::span<const OcorrenciaRetorno>();
        EXPECT_EQ(textoOcorrenciaRetorno400(codigo, adicionais), QString::fromUtf16(c.texto)) << codigo.toStdString();
        EXPECT_EQ(tipoOcorrenciaRetorno400(codigo.trimmed().toInt(), adicionais), c.tipo) << codigo.toStdString();
    }
    EXPECT_TRUE(textoOcorrenciaRetorno400(u"  "_qs).isEmpty());
    EXPECT_EQ(fixtures::failure([] { textoOcorrenciaRetorno400(u"0A"_qs); }), u"'0A' is not a valid integer value"_qs);
}

// The two-digit key of 021 and 041: k1 by modulo 10, k2 by modulo 11 (weights 2 to 7) of the
// digits and k1; a remainder of 1 moves k1 up (9 to 0) and tries again.
TEST(Digitos, Modulo10e11)
{
    const struct
    {
        const char16_t *digitos;
        const char16_t *chave;
    } casos[] = {
        {u"00012345", u"52"},
        {u"00000016", u"78"},   // k1 6 leaves 1: 7 gives 8
        {u"00000123", u"00"},
        {u"21110212345670000000140", u"82"},
        {u"", u"00"},
    };
    for (const auto &c : casos) {
        const QString digitos = QString::fromUtf16(c.digitos);
        const QString chave = QString::fromUtf16(c.chave);
        EXPECT_EQ(textoDoisDigitos(digitosModulo10e11(digitos)), chave) << digitos.toStdString();
        EXPECT_EQ(digitosModulo10e11(digitos), chave.toInt()) << digitos.toStdString();
    }
    EXPECT_EQ(fixtures::failure([] { digitosModulo10e11(u"12a4"); }), u"'a' is not a valid integer value"_qs);
}

// The base-7 digit of 237 and 336: 11 - r, "P" for a remainder of 1, "0" for 0.
TEST(Digitos, Modulo11Base7P)
{
    EXPECT_EQ(digitoModulo11Base7P(u"1900000000002"), u'8');
    EXPECT_EQ(digitoModulo11Base7P(u"0900000000002"), u'P');
    EXPECT_EQ(digitoModulo11Base7P(u"0900000000007"), u'0');
}

// The digits laid out in place are the parts as FormatarCampo writes them right-aligned with
// "0": padded, cut to their last places, trimmed, upper-cased. A number kept in two texts is
// the two trimmed, each as it would be on its own, then side by side: a blank at the end of
// the first (" 7 " followed by "123") stands nowhere among the digits.
TEST(Digitos, NumerosAreThePartsAsRight0WritesThem)
{
    const QString partes[] = {u"123"_qs, u""_qs, u"98765432101"_qs, u" 7 "_qs, u"ab1"_qs, u"\t5\r"_qs};
    for (const QString &a : partes) {
        for (const QString &b : partes) {
            const Numeros numeros{{a, 4}, {b, 7}, {u"070", 3}, {a, 5, b}};
            const QString junto = orv::aparadoCampo(a).toString() + orv::aparadoCampo(b).toString();
            EXPECT_EQ(numeros.toString(), QString(orv::right0(a, 4) + orv::right0(b, 7) + u"070" + orv::right0(junto, 5)))
                << a.toStdString() << "|" << b.toStdString();
        }
    }
    EXPECT_EQ(Numeros({{u"1234 ", 6, u"5"}}).toString(), u"012345"_qs);
    EXPECT_EQ(Numeros({{u"123", 6, u" 45\t"}}).toString(), u"012345"_qs);
    // Named, as a barcode's free field joins a code and its digit, a part holding anything but
    // digits is refused as the file's field refuses it.
    EXPECT_EQ(Numeros({{u"1234\u00A0", 6, u"5", "CodigoCedente", "DigitoCodigoCedente"}}).toString(), u"012345"_qs);
    EXPECT_EQ(fixtures::failure([] { Numeros({{u"12A4", 6, u"5", "CodigoCedente", "DigitoCodigoCedente"}}); }),
              u"O valor \"12A4\" do campo CodigoCedente deve ter só dígitos"_qs);
    EXPECT_EQ(fixtures::failure([] { Numeros({{u"1234", 6, u"5-", "CodigoCedente", "DigitoCodigoCedente"}}); }),
              u"O valor \"5-\" do campo DigitoCodigoCedente deve ter só dígitos"_qs);
}

} // namespace
