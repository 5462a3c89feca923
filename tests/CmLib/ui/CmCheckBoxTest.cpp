/*
 * Checks a TCmCheckBox bound to a dataset field: a slice of a text field compared with the values
 * for true and false, or a boolean field taken as it is. Data flows both ways, from the record to
 * the box when a record is shown, and from a click back into the field. The fixture binds the box
 * to a client table, and binding itself may raise when slice or field type does not fit.
 */
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/common/CmFieldDataLink.h"
#include "CmLib/ui/controls/CmCheckBox.h"
#include "platform/rtl/Exception.h"
#include "tests/CmLib/ui/DataFixture.h"

#include <gtest/gtest.h>

namespace {

class CmCheckBoxTest : public ::testing::Test
{
protected:
    // A check box on the slice of FLAGS ("SNS") at the given position.
    void bindToFlags(int offSet)
    {
        // The slice and its values are set before the field is bound, because binding reads the
        // record at once. Positions count from 1, so 3 in "SNS" is the last S.
        box.SetOffSet(offSet);
        box.SetValueForTrue(QStringLiteral("S"));
        box.SetValueForFalse(QStringLiteral("N"));
        box.SetDataSource(&data.source);
        box.SetDataField(QStringLiteral("flags"));
    }
    // Writes through the table, not the box, so the box has to pick the new value up from the
    // record.
    void showFlags(const QString &flags)
    {
        data.table.edit();
        data.field("FLAGS")->setAsString(flags);
        data.table.post();
    }

    // Declared before the box, which is bound to its source, and so destroyed after it.
    orv::test::ClientTable data;
    TCmCheckBox box;
};

QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const orv::Exception &e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST_F(CmCheckBoxTest, ASliceOfATextFieldHoldsTheState)
{
    bindToFlags(3);
    EXPECT_EQ(box.DataField(), QStringLiteral("FLAGS"));
    EXPECT_EQ(box.text(), QStringLiteral("FLAGS"));   // the field's display label
    EXPECT_EQ(box.State(), cbChecked);
    box.click();   // unchecking writes the slice, the rest stays
    EXPECT_EQ(data.field("FLAGS")->asString(), QStringLiteral("SNN"));
    // The click alone put the table into edit; the test never called edit itself.
    EXPECT_EQ(data.table.state(), orv::DataSetState::Edit);
    box.click();
    EXPECT_EQ(data.field("FLAGS")->asString(), QStringLiteral("SNS"));
}

TEST_F(CmCheckBoxTest, CaseAndGrayedStates)
{
    box.SetDataSource(&data.source);
    box.SetDataField(QStringLiteral("FLAGS"));   // "T"/"F" in the first character
    showFlags(QStringLiteral("tNS"));
    EXPECT_EQ(box.State(), cbChecked);
    box.SetCaseSensitive(true);
    // The same "t" no longer equals "T". It is not "F" either, but without grayed allowed a value
    // that matches neither shows as unchecked.
    showFlags(QStringLiteral("tNS"));
    EXPECT_EQ(box.State(), cbUnchecked);
    box.SetAllowGrayed(true);
    showFlags(QStringLiteral("XNS"));
    EXPECT_EQ(box.State(), cbGrayed);
    data.table.edit();
    box.SetState(cbGrayed);
    data.field("NOME")->setAsString(QStringLiteral("x"));   // a change that makes the link write
    box.DataLink()->Modify();
    data.table.post();
    // Grayed is stored as a blank in the slice: "XNS" becomes " NS", the other characters
    // untouched.
    EXPECT_EQ(data.field("FLAGS")->asString(), QStringLiteral(" NS"));
    box.click();   // grayed becomes checked
    EXPECT_EQ(data.field("FLAGS")->asString(), QStringLiteral("TNS"));
}

TEST_F(CmCheckBoxTest, OnlyTheFirstDataLengthCharactersOfTheValuesCount)
{
    box.SetValueForTrue(QStringLiteral("SIM"));
    EXPECT_EQ(box.ValueForTrue(), QStringLiteral("S"));
    box.SetDataLength(3);
    // The cut is final: "SIM" was stored as "S" at length 1, and widening to 3 does not bring the
    // rest back.
    EXPECT_EQ(box.ValueForTrue(), QStringLiteral("S"));
    box.SetValueForFalse(QStringLiteral("NAO"));
    box.SetDataLength(2);
    EXPECT_EQ(box.ValueForFalse(), QStringLiteral("NA"));
}

TEST_F(CmCheckBoxTest, WrongFieldsRaiseWhenARecordIsShown)
{
    box.setObjectName(QStringLiteral("chkFlag"));
    // Offset 3 with length 2 asks for the third and fourth characters, which do not fit FLAGS.
    box.SetOffSet(3);
    box.SetDataLength(2);
    box.SetDataSource(&data.source);
    EXPECT_EQ(messageOf([&] { box.SetDataField(QStringLiteral("FLAGS")); }),
              QStringLiteral("Invalid Field Size, OffSet or DataLength property value. DataSet: cdsClientes - Field: FLAGS - Object: chkFlag"));
    TCmCheckBox other;
    other.setObjectName(QStringLiteral("chkCodigo"));
    other.SetDataSource(&data.source);
    EXPECT_EQ(messageOf([&] { other.SetDataField(QStringLiteral("CODIGO")); }),
              QStringLiteral("Invalid Field Type. DataSet: cdsClientes - Field: CODIGO - Object: chkCodigo"));
}

TEST_F(CmCheckBoxTest, ABooleanFieldHoldsTheStateItself)
{
    box.SetDataSource(&data.source);
    box.SetDataField(QStringLiteral("ATIVO"));
    EXPECT_EQ(box.State(), cbUnchecked);   // null, grayed not allowed
    box.click();
    EXPECT_TRUE(data.field("ATIVO")->asBoolean());
    data.table.post();
    // Null now has a state of its own, so clearing the field shows grayed where it showed
    // unchecked before.
    box.SetAllowGrayed(true);
    data.table.edit();
    data.field("ATIVO")->clear();
    EXPECT_EQ(box.State(), cbGrayed);
}

TEST_F(CmCheckBoxTest, UnboundItIsAPlainCheckBox)
{
    // With no data source the box keeps its own state, and a click simply toggles it.
    box.SetChecked(true);
    EXPECT_EQ(box.State(), cbChecked);
    box.click();
    EXPECT_EQ(box.State(), cbUnchecked);
}
