// The tables several banks share (boleto/banks/Comum).
#include "BankFixtures.h"

#include "Comum/OcorrenciasRetorno400.h"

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

} // namespace
