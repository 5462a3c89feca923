#include "tests/boleto/banks/BankFixtures.h"
#include "tests/boleto/banks/GoldenLine.h"

#include "boleto/core/CnabRecord.h"
#include "boleto/core/RegistroBancos.h"

namespace {

TEST(Layouts, TheBanksAreRegisteredByClassName)
{
    fixtures::registerBanks();
    const orv::RegistroBancos &r = orv::RegistroBancos::instance();
    for (const char *name : {"TgbBanco001", "TgbBanco341"}) {
        const TgbBancoModulo *m = r.encontrarClasse(QLatin1String(name));
        ASSERT_NE(m, nullptr) << name;
        EXPECT_TRUE(m->GetNomeBanco && m->CalcularDigitoNossoNumero && m->GetCampoLivreCodigoBarra
                    && m->FormatarBoleto && m->GerarRemessa && m->LerRetorno && m->LerRemessa)
            << name;
    }
    for (const char *name : {"TgbBanco033", "TgbBanco104", "TgbBanco151", "TgbBanco353", "TgbBanco756"}) {
        const TgbBancoModulo *m = r.encontrarClasse(QLatin1String(name));
        ASSERT_NE(m, nullptr) << name;
        EXPECT_TRUE(m->GetNomeBanco && m->CalcularDigitoNossoNumero && m->GetCampoLivreCodigoBarra
                    && m->FormatarBoleto && m->GerarRemessa && m->LerRetorno)
            << name;
    }
}

// Every record of every registered bank: fields follow each other without gaps or overlaps
// and the record is as long as it says (240 or 400, or a length of the bank's own). A bank
// without files has no records.
TEST(Layouts, EveryRegisteredRecordIsWellFormed)
{
    fixtures::registerBanks();
    int records = 0;
    for (const TgbBancoModulo *m : orv::RegistroBancos::instance().modulos()) {
        for (const orv::RecordLayout *layout : m->layouts) {
            int next = 1;
            for (const orv::FieldPlace &p : layout->places()) {
                EXPECT_EQ(p.position, next) << layout->name() << " field " << p.name;
                next = p.position + p.width;
            }
            EXPECT_EQ(next - 1, layout->length()) << layout->name();
            EXPECT_NO_THROW(orv::RecordLayout::check(layout->name(), layout->places(), layout->length()))
                << layout->name();
            ++records;
        }
    }
    EXPECT_GE(records, 22);
}

} // namespace
