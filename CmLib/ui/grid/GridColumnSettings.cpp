/*
 * Saves a grid's columns as INI text and rebuilds them from it. The writer and the reader must
 * agree on section names, key names and number forms, so both go through the same section naming
 * and alignment table. Keys for alignment, colour and font are written only when the column has
 * its own, and their absence on reading leaves the new column's default.
 */
#include "CmLib/ui/grid/GridColumnSettings.h"

#include "CmLib/ui/grid/CmColumn.h"
#include "CmLib/ui/grid/CmDBGridColumns.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/SaveFile.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace orv {

namespace {

// Alignments as the file numbers them.
constexpr Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

// Tests bits, so a vertical flag combined with the horizontal one does not matter: AlignRight with
// AlignVCenter gives 1. A value with none of the three gives 0, left.
int alignmentNumber(Qt::Alignment alignment)
{
    for (int i = 0; i < 3; ++i)
        if (alignment & alignments[i])
            return i;
    return 0;
}

// A number outside 0 to 2, as from a file changed by hand, falls back to left.
Qt::Alignment alignmentOf(int number)
{
    return number >= 0 && number < 3 ? alignments[number] : Qt::AlignLeft;
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString section(int index)
{
    return QStringLiteral("Column%1").arg(index + 1);
}

} // namespace

void readColumnSettings(const QString &fileName, TCmDBGridColumns &columns)
{
    // The folder is made even when there is nothing to read, so it is there for a later write.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (!QFileInfo(fileName).isReadable())
        return;
    const IniFile file(fileName);
    // Checked before Clear, so a file without Column1 does not empty the grid.
    if (!file.sectionExists(section(0)))
        return;
    columns.Clear();
    // Stops at the first missing number: with Column1, Column2 and Column4 in the file, two
    // columns are read.
    for (int i = 0; file.sectionExists(section(i)); ++i) {
        const QString name = section(i);
        TCmColumn *column = columns.Add();
        column->SetFieldName(file.readString(name, u"FieldName", QString()));
        column->SetTitleCaption(file.readString(name, u"Title", QString()));
        column->SetTitleAlignment(alignmentOf(file.readInteger(name, u"TitleAlignment", 0)));
        column->SetWidth(file.readInteger(name, u"Width", 0));
        column->SetVisible(file.readBool(name, u"Visible", true));
        column->SetReadOnly(file.readBool(name, u"ReadOnly", false));
        if (file.valueExists(name, u"Alignment"))
            column->SetAlignment(alignmentOf(file.readInteger(name, u"Alignment", 0)));
        column->SetCanSelectTitle(file.readBool(name, u"CanSelectTitle", false));
        column->SetHasEditButton(file.readBool(name, u"HasEditButton", false));
        column->SetSecondLine(file.readString(name, u"SecondLine", QString()));
        column->SetSecondLineColor(file.readInteger(name, u"SecondLineColor", clBtnShadow));
        if (file.valueExists(name, u"Color"))
            column->SetColor(file.readInteger(name, u"Color", clWindow));
        QFont font;
        // A font text Qt cannot parse is passed over, and the column keeps the font it had.
        if (file.valueExists(name, u"Font") && font.fromString(file.readString(name, u"Font", QString())))
            column->SetFont(font);
    }
}

void writeColumnSettings(const QString &fileName, const TCmDBGridColumns &columns)
{
    // The whole file is built in memory and handed to saveFile in one piece.
    QString text;
    auto line = [&text](const QString &key, const QString &value) {
        text += key + QLatin1Char('=') + value + QStringLiteral("\r\n");
    };
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The unsigned cast keeps a colour with its top bit set from printing as negative; 0xEAEAEA
    // becomes $00EAEAEA, padded to eight digits.
    auto colour = [](TColor color) { return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper(); };
    for (int i = 0; i < columns.Count(); ++i) {
        const TCmColumn *column = columns.Items(i);
        text += QLatin1Char('[') + section(i) + QStringLiteral("]\r\n");
        line(QStringLiteral("FieldName"), quoted(column->FieldName()));
        line(QStringLiteral("Title"), quoted(column->StoredTitleCaption()));
        line(QStringLiteral("TitleAlignment"), QString::number(alignmentNumber(column->TitleAlignment())));
        line(QStringLiteral("Width"), QString::number(column->Width()));
        line(QStringLiteral("Visible"), flag(column->Visible()));
        line(QStringLiteral("ReadOnly"), flag(column->ReadOnly()));
        if (column->AlignmentSet())
            line(QStringLiteral("Alignment"), QString::number(alignmentNumber(column->Alignment())));
        line(QStringLiteral("CanSelectTitle"), flag(column->CanSelectTitle()));
        line(QStringLiteral("HasEditButton"), flag(column->HasEditButton()));
        line(QStringLiteral("SecondLine"), quoted(column->SecondLine()));
        line(QStringLiteral("SecondLineColor"), colour(column->SecondLineColor()));
        if (column->ColorSet())
            line(QStringLiteral("Color"), colour(column->Color()));
        if (column->FontSet())
            line(QStringLiteral("Font"), quoted(column->Font().toString()));
    }
    // A file that cannot be written keeps the settings it had.
    saveFile(fileName, toWindows1252(text));
}

} // namespace orv
