/*
 * Checks how the two handheld tables are described and how values turn into the text they hold.
 * One test reads the definitions back from the table objects, one writes a record through the
 * table and compares its raw bytes, and the last calls the converters directly.
 */
#include "components/pfg/VodaFieldDefs.h"
#include "components/pfg/VodaFields.h"
#include "components/pfg/VodaRemoteTable.h"
#include "conduit/ProtocolDatabases.h"
#include "tests/components/pfg/ZazaDesktopFixture.h"

#include "tests/components/pfg/QtPrint.h"

#include <gtest/gtest.h>

using namespace orv::protocol;

TEST(ProtocolDatabases, TablesAreSetUpFieldByField)
{
    TpfgVodaRemoteTable portador, protocolo;
    setUpPortador(portador);
    setUpProtocolo(protocolo);
    EXPECT_EQ(portador.GetTableName(), QStringLiteral("PORTADOR"));
    EXPECT_EQ(protocolo.CreatorID(), QStringLiteral("vk37"));
    EXPECT_EQ(protocolo.TableType(), QStringLiteral("DATA"));
    EXPECT_EQ(protocolo.Version(), 256);
    EXPECT_TRUE(protocolo.DbSaving());
    // The counts are asserted, so a short table ends the test before the lookups by index below.
    ASSERT_EQ(portador.FieldCount(), 3);
    ASSERT_EQ(protocolo.FieldCount(), 13);
    EXPECT_EQ(portador.FieldDefs()->Items(OutroPortador)->FieldName(), QStringLiteral("OUTRO_PORTADOR"));
    EXPECT_EQ(protocolo.FieldDefs()->Items(Telefone)->FieldName(), QStringLiteral("TELEFONE"));
    EXPECT_EQ(protocolo.FieldDefs()->Items(Assinatura)->FieldName(), QStringLiteral("ASSINATURA"));
    for (int i = 0; i < protocolo.FieldCount(); ++i) {
        EXPECT_EQ(protocolo.FieldDefs()->Items(i)->DataType(), ptString);
        EXPECT_EQ(protocolo.FieldDefs()->Items(i)->Size(), 0);
    }
}

TEST(ProtocolDatabases, ProtocolRecordIsItsTextsEachWithANul)
{
    // A table left by an earlier test would upset the count of one record.
    orv::test::removeHandheldDb(QStringLiteral("PROTOCOLO"));
    TpfgVodaRemoteTable table;
    setUpProtocolo(table);
    table.CreateTable();
    table.Append();
    // Values go in by position, so their order must be that of the fields; the blank ones show
    // that an empty text still takes its NUL.
    const QStringList values = {"12", "", "Padaria Sol", "Rua A", "10", "", "Centro", "Natal",
                                telefoneText("", ""), assinadoText(true), "", "", ""};
    for (int i = 0; i < values.size(); ++i)
        (*table.Fields())[i]->SetAsString(values[i]);
    table.Post();
    table.Close();
    const auto records = orv::test::handheldRecords(QStringLiteral("PROTOCOLO"));
    ASSERT_EQ(records.size(), 1);
    // The length is given because the text holds NULs: 13 terminators and 35 characters make 48.
    // The literal is split before 10, as \010 would be read as one octal escape.
    EXPECT_EQ(records[0].data, QByteArray("12\0\0Padaria Sol\0Rua A\0" "10\0\0Centro\0Natal\0()\0NS\0\0\0\0", 48));
}

TEST(ProtocolDatabases, ValuesBothWays)
{
    EXPECT_EQ(courierIdText(15), QStringLiteral("15"));
    EXPECT_EQ(courierIdText(0), QString());
    EXPECT_EQ(courierIdOf(QStringLiteral("15")), 15);
    // The whole text must be a number: 12a gives 0, not 12.
    EXPECT_EQ(courierIdOf(QStringLiteral("12a")), 0);
    EXPECT_EQ(courierIdOf(QString()), 0);
    EXPECT_TRUE(asksOtherCourier(QStringLiteral("S")));
    EXPECT_FALSE(asksOtherCourier(QStringLiteral("s")));
    EXPECT_FALSE(asksOtherCourier(QStringLiteral("SIM")));
    // With true the text is NS, as in the record above; both begin with N, while the round trip
    // test counts a leading S as signed.
    EXPECT_EQ(assinadoText(false), QStringLiteral("NN"));
    EXPECT_EQ(telefoneText(QStringLiteral("84"), QStringLiteral("32221234")), QStringLiteral("(84)32221234"));
    EXPECT_EQ(protocolIdOf(QStringLiteral("x")), 0);
}
