/*
 * Checks that changes to the working date reach the caption suffix and the caption broadcast, and
 * that globals can be set by property name. The broadcast callback is static, so the fixture
 * installs a counter before each test and removes it afterwards.
 */
#include "CmLib/core/data/CmSQLGlobals.h"
#include "CmLib/core/data/DataAtual.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class Globals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TCmSQLGlobals::SetCaptionBroadcast([this] { ++broadcasts; });
    }
    // The callback captures this fixture, so leaving it installed would let a later broadcast use
    // a destroyed object.
    void TearDown() override { TCmSQLGlobals::SetCaptionBroadcast({}); }

    TCmSQLGlobals globals;
    int broadcasts = 0;
};

TEST_F(Globals, StartsOnTodayWithoutBroadcast)
{
    EXPECT_EQ(globals.DataAtual()->Data(), orv::today());
    EXPECT_EQ(globals.DataAtual()->Mascara(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(broadcasts, 0);
    EXPECT_EQ(globals.UsuarioID, 0);
    EXPECT_FALSE(globals.IsSupervisor);
}

TEST_F(Globals, CaptionSuffixFollowsTheWorkingDate)
{
    TDataAtual *date = globals.DataAtual();
    date->SetData(orv::encodeDate(2023, 12, 25));
    EXPECT_EQ(globals.CaptionSuffix, QStringLiteral(" - (25/12/2023)"));
    // The new mask shows up in the suffix once SetDia rebuilds it: 25/12/2023 becomes 24/12/23.
    date->SetMascara(QStringLiteral("dd/mm/yy"));  // no broadcast of its own
    EXPECT_EQ(broadcasts, 1);
    date->SetDia(24);
    EXPECT_EQ(globals.CaptionSuffix, QStringLiteral(" - (24/12/23)"));
    // 30 December 1899 and an earlier date both give an empty suffix.
    date->SetData(orv::encodeDate(1899, 12, 30));
    EXPECT_EQ(globals.CaptionSuffix, QString());
    date->SetData(orv::encodeDate(1899, 12, 4));
    EXPECT_EQ(globals.CaptionSuffix, QString());
}

TEST_F(Globals, ADayTheMonthLacksLeavesTheDateButStillBroadcasts)
{
    TDataAtual *date = globals.DataAtual();
    date->SetData(orv::encodeDate(2024, 4, 10));
    broadcasts = 0;
    date->SetDia(31);
    EXPECT_EQ(date->Data(), orv::encodeDate(2024, 4, 10));
    EXPECT_EQ(broadcasts, 1);
    date->SetMes(2);
    date->SetDia(29);
    EXPECT_EQ(date->Data(), orv::encodeDate(2024, 2, 29));
    // Five setter calls since the reset give five broadcasts, though 31 April, 29 February 2023
    // and day 0 are refused and leave the date as it was.
    date->SetAno(2023);  // no 29 February in 2023
    EXPECT_EQ(date->Ano(), 2024);
    date->SetDia(0);
    EXPECT_EQ(date->Dia(), 29);
    EXPECT_EQ(broadcasts, 5);
}

TEST_F(Globals, PublishedProperties)
{
    globals.setProperty("Usuario", QStringLiteral("JOAO"));
    globals.setProperty("ModuloID", 10);
    EXPECT_EQ(globals.Usuario, QStringLiteral("JOAO"));
    EXPECT_EQ(globals.ModuloID, 10);
    EXPECT_EQ(globals.property("DataSetCount").toInt(), 0);
}

} // namespace
