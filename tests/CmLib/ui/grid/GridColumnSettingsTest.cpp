/*
 * Checks the file that keeps a grid's column layout, first against its exact bytes and then by
 * reading it back. The fixture's two columns differ on purpose: one leaves alignment and colour
 * unset, the other sets them, because the file must keep the difference between unset and default.
 * The remaining cases cover a file that does not exist or holds no columns, where the current
 * columns have to stay.
 */
#include "CmLib/ui/grid/GridColumnSettings.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TemporaryFolder.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

class GridColumnSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = folder.filePath(QStringLiteral("Config/Orv ProtocolofrmClientesgrdLista.grd"));
        TCmColumn *name = columns.Add();
        name->SetFieldName(QStringLiteral("NOME"));
        // The spaces at both ends are there to show that the quoted value in the file keeps them.
        name->SetTitleCaption(QStringLiteral(" Razão social "));
        name->SetWidth(180);
        name->SetCanSelectTitle(true);
        name->SetSecondLine(QStringLiteral("CIDADE"));
        TCmColumn *value = columns.Add();
        value->SetFieldName(QStringLiteral("VALOR"));
        value->SetAlignment(Qt::AlignHCenter);
        value->SetTitleAlignment(Qt::AlignRight);
        value->SetVisible(false);
        value->SetReadOnly(true);
        value->SetHasEditButton(true);
        value->SetColor(0xEAEAEA);
    }

    QByteArray contents() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    orv::test::TemporaryFolder folder;
    QString path;
    TCmDBGridColumns columns;
};

TEST_F(GridColumnSettings, TheFileByteForByte)
{
    orv::readColumnSettings(path, columns);  // makes the folder; no file yet
    orv::writeColumnSettings(path, columns);
    // The bytes fix the format: CRLF line ends, ã as the single Latin-1 byte E3, quoted texts and
    // colours of eight hexadecimal digits, as in $00EAEAEA. Alignment and Color appear only under
    // Column2, the column that sets them, while SecondLineColor is written even when it was not
    // set.
    const QByteArray expected =
        "[Column1]\r\n"
        "FieldName=\"NOME\"\r\n"
        "Title=\" Raz\xE3o social \"\r\n"
        "TitleAlignment=0\r\n"
        "Width=180\r\n"
        "Visible=1\r\n"
        "ReadOnly=0\r\n"
        "CanSelectTitle=1\r\n"
        "HasEditButton=0\r\n"
        "SecondLine=\"CIDADE\"\r\n"
        "SecondLineColor=$80000010\r\n"
        "[Column2]\r\n"
        "FieldName=\"VALOR\"\r\n"
        "Title=\"\"\r\n"
        "TitleAlignment=1\r\n"
        "Width=0\r\n"
        "Visible=0\r\n"
        "ReadOnly=1\r\n"
        "Alignment=2\r\n"
        "CanSelectTitle=0\r\n"
        "HasEditButton=1\r\n"
        "SecondLine=\"\"\r\n"
        "SecondLineColor=$80000010\r\n"
        "Color=$00EAEAEA\r\n";
    EXPECT_EQ(contents(), expected);
}

TEST_F(GridColumnSettings, ReadingGivesTheColumnsBack)
{
    TCmDBGridColumns read;
    read.Add()->SetFieldName(QStringLiteral("OUTRA"));
    orv::readColumnSettings(path, read);  // no file yet: the columns stay
    ASSERT_EQ(read.Count(), 1);
    orv::writeColumnSettings(path, columns);
    orv::readColumnSettings(path, read);
    // The column OUTRA is gone: a file with columns replaces the list instead of adding to it,
    // which would have given three.
    ASSERT_EQ(read.Count(), 2);
    const TCmColumn *name = read.Items(0);
    EXPECT_EQ(name->FieldName(), QStringLiteral("NOME"));
    EXPECT_EQ(name->TitleCaption(), QStringLiteral(" Razão social "));
    EXPECT_EQ(name->Width(), 180);
    EXPECT_TRUE(name->Visible());
    EXPECT_TRUE(name->CanSelectTitle());
    EXPECT_EQ(name->SecondLine(), QStringLiteral("CIDADE"));
    // The missing Alignment line is read back as unset, so the column can still follow its field.
    EXPECT_FALSE(name->AlignmentSet());
    const TCmColumn *value = read.Items(1);
    EXPECT_EQ(value->Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(value->TitleAlignment(), Qt::AlignRight);
    EXPECT_FALSE(value->Visible());
    EXPECT_TRUE(value->ReadOnly());
    EXPECT_TRUE(value->HasEditButton());
    EXPECT_EQ(value->Color(), TColor(0xEAEAEA));
    EXPECT_FALSE(name->ColorSet());
    EXPECT_FALSE(read.DefaultColumns());
}

// Tries an empty file and one with stray bytes and a foreign section. Neither describes a column,
// so both fixture columns must remain.
TEST_F(GridColumnSettings, AFileWithoutColumnsLeavesTheGridAsItIs)
{
    for (const QByteArray &text : {QByteArray(), QByteArray("\x01\x02 lixo\r\n[Outra]\r\nA=1\r\n")}) {
        // Called here for the folder it makes, without which the file below could not be created.
        orv::readColumnSettings(path, columns);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        orv::readColumnSettings(path, columns);
        ASSERT_EQ(columns.Count(), 2);
        EXPECT_EQ(columns.Items(0)->FieldName(), QStringLiteral("NOME"));
    }
}

} // namespace
