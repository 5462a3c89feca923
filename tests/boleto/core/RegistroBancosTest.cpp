/*
 * Checks how a title or a bank finds its operations: the bank code picks a module in the one
 * registry, and the module's functions do the work. The fixture registers three modules before
 * each of its tests and removes them after it, because the registry outlives a test. Failures are
 * compared by their whole message, which tells an unknown bank from a known one that lacks the
 * operation. The last test covers the batch of titles and needs no module.
 */
#include "boleto/core/BoletoError.h"
#include "boleto/core/LoteCobranca.h"
#include "boleto/core/RegistroBancos.h"
#include "boleto/core/Titulo.h"

#include "tests/boleto/TestSupport.h"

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
        // Only a code is set: the bank is found but has no operations, which must give other
        // messages than a bank that is not found.
        vazio.codigo = u"902"_qs;
        orv::RegistroBancos::instance().registrar(vazio);

        // A bank whose check-digit rule rewrites the nosso número (to 8 digits here).
        orv::RegistroBancos::instance().registrar({
            .codigo = u"904"_qs,
            .CalcularDigitoNossoNumero = [](TgbTitulo &t) {
                // The parameter is not const, so 123 becomes 00000123 in the title itself and not
                // just in the result.
                t.NossoNumero = t.NossoNumero.rightJustified(8, u'0');
                return t.NossoNumero.right(1);
            },
            .FormatarBoleto = [](TgbTitulo &t, QString &, QString &nosso, QString &, QString &) {
                // The digit comes first because the call rewrites t.NossoNumero; with the number
                // read before it, the text would be 123-3 and not 00000123-3.
                const QString digito = t.CalcularDigitoNossoNumero();
                nosso = t.NossoNumero + u'-' + digito;
            },
        });
    }
    void TearDown() override
    {
        // A test may have removed 901 itself, so this can also ask for a code that is no longer
        // there.
        orv::RegistroBancos::instance().remover(u"901"_qs);
        orv::RegistroBancos::instance().remover(u"902"_qs);
        orv::RegistroBancos::instance().remover(u"904"_qs);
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
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"901"_qs);
    t.NossoNumero = u"12345"_qs;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"5"_qs);

    // A code with a letter has its module too; a module removed is not found by its code.
    TgbBancoModulo comLetra;
    comLetra.codigo = u"07A"_qs;
    orv::RegistroBancos::instance().registrar(comLetra);
    EXPECT_EQ(orv::RegistroBancos::instance().encontrar(u"07A"), orv::RegistroBancos::instance().encontrarClasse(u"TgbBanco07A"_qs));
    EXPECT_NE(orv::RegistroBancos::instance().encontrar(u"07A"), nullptr);
    orv::RegistroBancos::instance().remover(u"07A"_qs);
    EXPECT_EQ(orv::RegistroBancos::instance().encontrar(u"07A"), nullptr);
    orv::RegistroBancos::instance().remover(u"901"_qs);
    EXPECT_EQ(orv::RegistroBancos::instance().encontrar(u"901"), nullptr);
    // The same title gave 5 above: the module is looked up anew, so removing it takes effect on
    // titles that already hold the code.
    EXPECT_EQ(failure([&] { t.CalcularDigitoNossoNumero(); }), u"Os boletos para o banco 901 não estão disponíveis"_qs);
}

// The bank's change reaches a caller that holds the title it may change, through the
// module and through the title's own member; a caller holding it read-only keeps its title.
TEST_F(RegistroBancosTest, AnOperationMayRewriteTheTitle)
{
    TgbTitulo t;
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"904"_qs);
    t.NossoNumero = u"123"_qs;
    const TgbTitulo lido = t;
    // The rule still runs, on 00000123, and gives 3; the padding does not reach lido.
    EXPECT_EQ(lido.CalcularDigitoNossoNumero(), u"3"_qs);
    EXPECT_EQ(lido.NossoNumero, u"123"_qs);

    QString a, nosso, c, e;
    const TgbBancoModulo &m = *orv::RegistroBancos::instance().encontrar(u"904"_qs);
    m.FormatarBoleto(t, a, nosso, c, e);
    EXPECT_EQ(nosso, u"00000123-3"_qs);   // the number as the rule rewrote it
    EXPECT_EQ(t.NossoNumero, u"00000123"_qs);
    t.NossoNumero = u"45"_qs;
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), u"5"_qs);
    EXPECT_EQ(t.NossoNumero, u"00000045"_qs);
}

TEST_F(RegistroBancosTest, Messages)
{
    TgbBanco banco;
    banco.setCodigo(u"903"_qs);
    EXPECT_EQ(failure([&] { banco.Nome(); }), u"O banco 903 não está disponível"_qs);
    // An empty code shows as 000 in the message.
    banco.setCodigo(QString());
    EXPECT_EQ(failure([&] { banco.Nome(); }), u"O banco 000 não está disponível"_qs);
    // 902 is registered, so the message names the missing operation, not the bank.
    banco.setCodigo(u"902"_qs);
    EXPECT_EQ(failure([&] { banco.Nome(); }), u"O nome do banco 902 não está disponível"_qs);

    TgbTitulo t;
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"903"_qs);
    EXPECT_EQ(failure([&] { t.CalcularDigitoNossoNumero(); }),
              u"Os boletos para o banco 903 não estão disponíveis"_qs);
    t.editarCedente().editarContaBancaria().Banco.setCodigo(u"902"_qs);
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
    // Index 1 is one past the end of a batch of one title.
    EXPECT_EQ(failure([&] { ObterTitulo(titulos, 1); }), u"List index out of bounds (1)"_qs);
}

} // namespace
