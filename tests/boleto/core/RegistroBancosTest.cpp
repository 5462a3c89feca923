#include <BoletoError.h>
#include <LoteCobranca.h>
#include <RegistroBancos.h>
#include <Titulo.h>

#include "../TestSupport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::failure;

// Two modules of their own, so the lookup is proven without the real banks.
class RegistroBancosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TgbBancoModulo completo;
        completo.codigo = u"901"_qs;
        completo.GetNomeBanco = [] { return u"BANCO DE TESTE"_qs; };
        completo.CalcularDigitoNossoNumero = [](const TgbTitulo &t) { return t.NossoNumero.right(1); };
        orv::RegistroBancos::instance().registrar(completo);

        TgbBancoModulo vazio;
        vazio.codigo = u"902"_qs;
        orv::RegistroBancos::instance().registrar(vazio);
    }
    void TearDown() override
    {
        orv::RegistroBancos::instance().remover(u"901"_qs);
        orv::RegistroBancos::instance().remover(u"902"_qs);
    }
};

TEST_F(RegistroBancosTest, FindsTheModuleByClassName)
{
    EXPECT_NE(orv::RegistroBancos::instance().encontrarClasse(u"TgbBanco901"_qs), nullptr);
    EXPECT_EQ(orv::RegistroBancos::instance().encontrarClasse(u"TgbBanco903"_qs), nullptr);

    TgbBanco banco;
    banco.setCodigo(u"901"_qs);
    EXPECT_EQ(banco.Nome(), u"BANCO DE TESTE"_qs);

    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"901"_qs);
    t.NossoNumero = u"12345"_qs;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"5"_qs);
}

TEST_F(RegistroBancosTest, Messages)
{
    TgbBanco banco;
    banco.setCodigo(u"903"_qs);
    EXPECT_EQ(failure([&] { banco.Nome(); }), u"O banco 903 não está disponível"_qs);
    banco.setCodigo(QString());
    EXPECT_EQ(failure([&] { banco.Nome(); }), u"O banco 000 não está disponível"_qs);
    banco.setCodigo(u"902"_qs);
    EXPECT_EQ(failure([&] { banco.Nome(); }), u"O nome do banco 902 não está disponível"_qs);

    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.setCodigo(u"903"_qs);
    EXPECT_EQ(failure([&] { t.CalcularDigitoNossoNumero(); }),
              u"Os boletos para o banco 903 não estão disponíveis"_qs);
    t.Cedente.ContaBancaria.Banco.setCodigo(u"902"_qs);
    EXPECT_EQ(failure([&] { t.CalcularDigitoNossoNumero(); }),
              u"O cálculo do dígito do nosso número para o banco 902 não está disponível"_qs);
}

TEST(LoteCobranca, ObterTituloAndAdicionarCopiaTitulo)
{
    TgbTitulos titulos;
    TgbTitulo t;
    t.NossoNumero = u"1"_qs;
    AdicionarCopiaTitulo(titulos, t);
    t.NossoNumero = u"2"_qs;   // the batch holds a copy, not the working title
    EXPECT_EQ(ObterTitulo(titulos, 0).NossoNumero, u"1"_qs);
    EXPECT_EQ(failure([&] { ObterTitulo(titulos, 1); }), u"List index out of bounds (1)"_qs);
}

} // namespace
