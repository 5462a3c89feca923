// The user-log texts of a record, written from the rules by hand.
#include "CmLib/ui/entry/ChangeLogText.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataSet.h"

#include <gtest/gtest.h>

namespace {

// A record as a data-entry window has it: a hidden ID, a name, a date, a value and a memo.
class ChangeLogTextTest : public ::testing::Test
{
protected:
    // Leaves one posted record for each test to start from: ID 7, Ana, 09/03/2026 and a one-line
    // memo. VALOR stays unset on purpose of the cases below, which need a field without an old
    // value.
    void SetUp() override
    {
        record.addField(QStringLiteral("ID"), orv::FieldType::Integer)->setVisible(false);
        record.addField(QStringLiteral("NOME"), orv::FieldType::String, 40)->setDisplayLabel(QStringLiteral("Nome"));
        record.addField(QStringLiteral("DATA"), orv::FieldType::Date)->setDisplayLabel(QStringLiteral("Data"));
        record.addField(QStringLiteral("VALOR"), orv::FieldType::Float)->setDisplayLabel(QStringLiteral("Valor"));
        record.addField(QStringLiteral("OBS"), orv::FieldType::Memo)->setDisplayLabel(QStringLiteral("Obs"));
        record.open();
        record.append();
        set("ID", 7);
        set("NOME", QStringLiteral("Ana"));
        set("DATA", QDate(2026, 3, 9));
        set("OBS", QStringLiteral("linha 1"));
        record.post();
    }

    void set(const char *field, const QVariant &value) { record.fieldByName(QLatin1StringView(field))->setValue(value); }

    orv::MemoryDataSet record;
};

TEST_F(ChangeLogTextTest, AnInsertListsEveryVisibleFieldGivenAValue)
{
    record.append();
    set("ID", 8);
    set("NOME", QStringLiteral("Bia"));
    set("VALOR", 12.5);
    // The hidden ID, the empty date and memo give nothing.
    EXPECT_EQ(orv::ui::ChangeLogText(record, false, {}), QStringLiteral("Registro Inserido|Nome:>>Bia|Valor:>>12,5."));
    // The second argument changes only the heading, for a record logged as an item of another one;
    // the listed fields stay the same.
    EXPECT_EQ(orv::ui::ChangeLogText(record, true, {}), QStringLiteral("Item Inserido:|Nome:>>Bia|Valor:>>12,5."));
    record.cancel();
    // A new record without any value gives an empty text, not a heading with nothing after it.
    record.append();
    EXPECT_EQ(orv::ui::ChangeLogText(record, false, {}), QString());
}

TEST_F(ChangeLogTextTest, AModificationListsTheChangedFieldsInQuotes)
{
    struct Case
    {
        const char *field;
        QVariant value;
        QString item;  // the text for a window's own record; an item's says "Item Modificado:"
    };
    // Each case changes one field. Dates are written day first, 3.0 is written without decimals,
    // and the unset old VALOR shows as empty quotes. The last case sets the name the record
    // already has, so it must give no text.
    const Case cases[] = {
        {"NOME", QStringLiteral("Ana Lúcia"), QStringLiteral(" | \"Nome\": \"Ana\" >> \"Ana Lúcia\".")},
        {"DATA", QDate(2026, 3, 10), QStringLiteral(" | \"Data\": \"09/03/2026\" >> \"10/03/2026\".")},
        {"VALOR", 3.0, QStringLiteral(" | \"Valor\": \"\" >> \"3\".")},
        {"NOME", QStringLiteral("Ana"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        record.edit();
        // The snapshot has to be taken before the field is set, or it would hold the new memo text
        // as the old one.
        const orv::ui::BlobSnapshot snapshot = orv::ui::TakeBlobSnapshot(record);
        set(c.field, c.value);
        EXPECT_EQ(orv::ui::ChangeLogText(record, false, snapshot), c.item.isEmpty() ? QString() : "Modificado:" + c.item);
        EXPECT_EQ(orv::ui::ChangeLogText(record, true, snapshot), c.item.isEmpty() ? QString() : "Item Modificado:" + c.item);
        // Cancelling brings back the posted values. The last case depends on it: with Ana Lúcia
        // left in place, setting Ana would count as a change.
        record.cancel();
    }
}

// The new memo uses all three kinds of line break, CR LF, LF and a lone CR. Each must give a
// single tag, so the CR LF pair may not count twice.
TEST_F(ChangeLogTextTest, AMemoComparesWithItsSnapshotAndKeepsItsLineBreaksAsTags)
{
    record.edit();
    const orv::ui::BlobSnapshot snapshot = orv::ui::TakeBlobSnapshot(record);
    set("OBS", QStringLiteral("linha 1\r\nlinha 2\nlinha 3\rfim"));
    EXPECT_EQ(orv::ui::ChangeLogText(record, false, snapshot),
              QStringLiteral("Modificado: | \"Obs\": \"linha 1\" >> \"linha 1</br>linha 2</br>linha 3</br>fim\"."));
    // Without the snapshot the memo's old text reads as empty.
    EXPECT_EQ(orv::ui::ChangeLogText(record, false, {}),
              QStringLiteral("Modificado: | \"Obs\": \"\" >> \"linha 1</br>linha 2</br>linha 3</br>fim\"."));
}

// VALOR is missing from the expected texts because it was never set, and ID because it is hidden.
// The texts are made while the record still exists, as its values are read from it.
TEST_F(ChangeLogTextTest, ADeletionListsEveryVisibleFieldWithAValue)
{
    EXPECT_EQ(orv::ui::DeleteLogText(record, false), QStringLiteral("Excluído:|Nome:Ana|Data:09/03/2026|Obs:linha 1."));
    EXPECT_EQ(orv::ui::DeleteLogText(record, true), QStringLiteral("Item Excluído:|Nome:Ana|Data:09/03/2026|Obs:linha 1."));
}

} // namespace
