// What the remittance writers of the CNAB400 banks share: a title of another bank stops the
// file after the lines before it, and a batch without titles has no header to write.
#include "BankFixtures.h"

#include <gtest/gtest.h>

namespace {

constexpr const char *kBancos[] = {"021", "041", "237", "275", "336", "341", "356", "748"};

TEST(RemessaComum, ATitleOfAnotherBankStopsTheFile)
{
    for (const char *codigo : kBancos) {
        const TgbBancoModulo &banco = fixtures::banco(codigo);
        TgbTitulo outro = fixtures::titulo(u"001"_qs);
        TgbLoteCobranca l = fixtures::lote400({fixtures::titulo(banco.codigo), outro});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { banco.GerarRemessa(l, remessa); }),
                  QStringLiteral("Titulo não pertence ao banco %1 - %2").arg(banco.codigo, banco.GetNomeBanco()))
            << codigo;
        EXPECT_EQ(remessa.size(), 2) << codigo;   // the header and the first title stay
    }
}

TEST(RemessaComum, ABatchWithoutTitlesFails)
{
    for (const char *codigo : kBancos) {
        TgbLoteCobranca l = fixtures::lote400({});
        QStringList remessa;
        EXPECT_EQ(fixtures::failure([&] { fixtures::banco(codigo).GerarRemessa(l, remessa); }),
                  u"List index out of bounds (0)"_qs)
            << codigo;
    }
}

} // namespace
