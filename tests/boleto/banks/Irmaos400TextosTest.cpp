// The occurrence and motive texts of banks 291, 320, 394, 409 and 745, as their returns give
// them: a code as its two characters (two blanks: none), a motive field as the bank fills it.
#include "tests/boleto/banks/BankFixtures.h"

#include "boleto/banks/Irmaos400/Irmaos400.h"

#include <gtest/gtest.h>

namespace {

using Texto = QString (*)(const QString &);

// One row of a table: a call to make and the text it must return. Rows of different banks can
// share a table because every text function tested here has the same signature.
struct Caso
{
    // Appears only in the failure message; the function pointer alone decides which bank is
    // exercised.
    const char *nome;
    Texto texto;
    // Read up to its terminating zero, so the blanks of a fixed-width motive field have to be
    // written out in full.
    const char16_t *codigo;
    const char16_t *esperado;
};

// Uses EXPECT rather than ASSERT, so one mismatch does not hide the rows after it; the code is
// printed in brackets to make blanks visible.
void verificar(std::initializer_list<Caso> casos)
{
    for (const Caso &c : casos)
        EXPECT_EQ(c.texto(QString::fromUtf16(c.codigo)), QString::fromUtf16(c.esperado))
            << c.nome << " [" << QString::fromUtf16(c.codigo).toStdString() << "]";
}

TEST(Irmaos400Textos, Occurrences)
{
    using namespace orv;
    // A code missing from a bank's table yields an empty text, not an error. The number that opens
    // a text belongs to the text and need not equal the code: at 394, code 49 gives a text
    // starting with 47, while code 47 gives none.
    verificar({
        {"291", &banco291::textoOcorrencia, u"02", u"02-Entrada Confirmada"},
        {"291", &banco291::textoOcorrencia, u"04", u""},
        {"291", &banco291::textoOcorrencia, u"33", u"33-Confirmação de Pedido de Alteração de  outros dados"},
        {"291", &banco291::textoOcorrencia, u"  ", u""},
        {"320", &banco320::VeriOcorrencia, u"18", u"18-TÍTULO NÃO PROCESSADO"},
        {"320", &banco320::VeriOcorrencia, u"20", u""},
        {"394", &banco394::textoOcorrencia, u"46", u"46-Baixa por ter sido protestado"},
        {"394", &banco394::textoOcorrencia, u"47", u""},
        {"394", &banco394::textoOcorrencia, u"49", u"47-Pedido de baixa acatado"},
        {"394", &banco394::textoOcorrencia, u"99", u"59-Outros"},
        {"409", &banco409::textoOcorrencia, u"23", u"23-EMISSÇO DE CARTA DE PROTESTO"},
        {"409", &banco409::textoOcorrencia, u"30", u"30-BAIXA POR TRANSFERÉNCIA"},
        {"409", &banco409::textoOcorrencia, u"11", u""},
        {"745", &banco745::VerificaOcorrenciaOriginal, u"06", u"06-LIQUIDAÇÃO/PAGAMENTO"},
        {"745", &banco745::VerificaOcorrenciaOriginal, u"11", u"11-Em Ser (a vencer)"},
        {"745", &banco745::VerificaOcorrenciaOriginal, u"  ", u""},
    });
    // Two blanks mean no code, but a half-numeric one is refused with an error: 0A is neither read
    // as hexadecimal nor treated as unknown.
    EXPECT_EQ(fixtures::failure([] { orv::banco291::textoOcorrencia(u"0A"_qs); }), u"'0A' is not a valid integer value"_qs);
}

TEST(Irmaos400Textos, Motives)
{
    using namespace orv;
    // At 291 a later known code replaces an earlier one: 01 then 04 leaves 04. A blank pair does
    // not end the scan (04, blank, 01 gives 01), and an unknown code keeps the text found so far
    // (04 then 66 gives 04). At 745 the texts accumulate instead, and an unknown code adds
    // nothing, not even its blank.
    verificar({
        // 291: up to five codes, the text of the last the table holds.
        {"291", &banco291::textoMotivo, u"0104      ", u"04-Agência/conta/dígito inválido"},
        {"291", &banco291::textoMotivo, u"04  01    ", u"01-Código do banco inválido"},
        {"291", &banco291::textoMotivo, u"0466      ", u"04-Agência/conta/dígito inválido"},
        {"291", &banco291::textoMotivo, u"          ", u""},
        {"291", &banco291::textoMotivo, u"1100000000", u""},
        {"291", &banco291::textoMotivo, u"10        ", u"10-Data de emissão inválida 11 Código de aceite inválido"},
        // 320 and 409: one code.
        {"320", &banco320::VeriRejeicao, u"16", u"16-Título vencido"},
        {"320", &banco320::VeriRejeicao, u"  ", u""},
        {"320", &banco320::VeriRejeicao, u"01", u""},
        {"409", &banco409::textoMotivo, u"05", u"05-Tipo de transação / código do movimento inválido"},
        {"409", &banco409::textoMotivo, u"18", u"18-Vencimento fora do prazo de operação"},
        {"409", &banco409::textoMotivo, u"06", u""},
        // 745: up to ten codes, each text the table holds followed by a blank.
        {"745", &banco745::VerificaMotivoRejeicaoComando, u"1622                ",
         u"16-Id.registro de dados diferente de 1 (pos 1) 22-Número bancário inválido (pos 63) "},
        {"745", &banco745::VerificaMotivoRejeicaoComando, u"  97  01            ",
         u"97-Falta data de desconto em alteração desta data. Mantendo o vencimento original "},
        {"745", &banco745::VerificaMotivoRejeicaoComando, u"                    ", u""},
    });
    // The valid 16 ahead of X2 does not rescue the call: the error replaces any partial text.
    EXPECT_EQ(fixtures::failure([] { orv::banco745::VerificaMotivoRejeicaoComando(u"16X2                "_qs); }),
              u"'X2' is not a valid integer value"_qs);
}

// 320 and 745 publish their texts by name for a host.
TEST(Irmaos400Textos, PublishedByName)
{
    const TgbBancoModulo &b320 = fixtures::banco("320");
    // Must be an ASSERT, since the next line calls through the result of this lookup.
    ASSERT_NE(b320.texto(QLatin1StringView("VeriOcorrencia")), nullptr);
    EXPECT_EQ(b320.texto(QLatin1StringView("VeriOcorrencia"))(u"02"_qs), u"02-ENTRADA CONFIRMADA"_qs);
    ASSERT_NE(b320.texto(QLatin1StringView("VeriRejeicao")), nullptr);
    EXPECT_EQ(b320.texto(QLatin1StringView("VeriRejeicao"))(u"08"_qs), u"08-Vencimento não válido"_qs);
    const TgbBancoModulo &b745 = fixtures::banco("745");
    ASSERT_NE(b745.texto(QLatin1StringView("VerificaOcorrenciaOriginal")), nullptr);
    EXPECT_EQ(b745.texto(QLatin1StringView("VerificaOcorrenciaOriginal"))(u"53"_qs), u"53-CUSTO DE SUSTAÇÃO"_qs);
    ASSERT_NE(b745.texto(QLatin1StringView("VerificaMotivoRejeicaoComando")), nullptr);
    // These banks' text functions are reachable only by direct call, as in the tests above; a
    // lookup by name has nothing to find.
    for (const char *banco : {"291", "394", "409"})
        EXPECT_TRUE(fixtures::banco(banco).texts.isEmpty()) << banco;
}

} // namespace
