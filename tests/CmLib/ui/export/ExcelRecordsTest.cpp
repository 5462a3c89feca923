/*
 * Checks the sheet's records at the level of bytes, written to memory instead of a file. A sheet
 * is an opening record, one record for each text cell and a closing record, and the first test
 * compares all of it with hand-built hex. The second walks the edges of the 16-bit row, column and
 * length numbers. A refused cell must throw before it writes, or the stream would hold a broken
 * record.
 */
#include "CmLib/ui/export/ExcelRecords.h"

#include "platform/rtl/Exception.h"

#include "tests/support/QtPrinters.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

namespace {

// Turns digits grouped for reading into raw bytes: "0A00 0000" gives four.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

class ExcelRecords : public ::testing::Test
{
protected:
    void SetUp() override { buffer.open(QIODevice::WriteOnly); }

    // Declared before buffer, which holds its address and has to be destroyed first.
    QByteArray bytes;
    QBuffer buffer{&bytes};
};

TEST_F(ExcelRecords, ASheetByteForByte)
{
    orv::excel::writeBof(buffer);
    WriteExcelLabel(buffer, 0, 0, QStringLiteral("Nome"));
    // Each letter takes one byte, accents included, so the record length is 4 + 8 = 12, or 0C.
    WriteExcelLabel(buffer, 2, 1, QStringLiteral("Ação"));
    // Row 258 is 0102 in hex and is stored as 02 01, which proves the low byte comes first. An
    // empty text still makes a record, of length 8.
    WriteExcelLabel(buffer, 1, 258, QString());
    orv::excel::writeEof(buffer);
    const QByteArray expected =
        // beginning of file: type, length 8, version 0, worksheet, two zero words
        hex("0908 0800 0000 1000 0000 0000")
        // text cells: type, length (text + 8), row, column, format 0, text length, text
        + hex("0402 0C00 0000 0000 0000 0400") + "Nome"
        + hex("0402 0C00 0100 0200 0000 0400 41 E7 E3 6F")
        + hex("0402 0800 0201 0100 0000 0000")
        // end of file
        + hex("0A00 0000");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

TEST_F(ExcelRecords, WhatARecordCannotHoldIsRefusedBeforeAnyByte)
{
    struct Case {
        const char *what;
        int column;
        int row;
        int textLength;
        bool written;
    };
    const Case cases[] = {
        {"last row", 0, 65535, 1, true},
        {"row past 16 bits", 0, 65536, 1, false},
        {"negative row", 0, -1, 1, false},
        {"last column", 65535, 0, 1, true},
        {"column past 16 bits", 65536, 0, 1, false},
        {"longest text", 0, 0, 65527, true},
        {"text one byte too long", 0, 0, 65528, false},
    };
    for (const Case &c : cases) {
        // Clearing the array does not move the buffer's position, so it has to be rewound as well
        // or the next record would not start at byte 0.
        bytes.clear();
        buffer.seek(0);
        const QString text(c.textLength, QLatin1Char('x'));
        if (c.written) {
            EXPECT_NO_THROW(WriteExcelLabel(buffer, c.column, c.row, text)) << c.what;
            // The 12 bytes are 4 for type and length, then 8 for row, column, format and text
            // length.
            EXPECT_EQ(bytes.size(), 12 + c.textLength) << c.what;
        } else {
            EXPECT_THROW(WriteExcelLabel(buffer, c.column, c.row, text), orv::Exception) << c.what;
            EXPECT_TRUE(bytes.isEmpty()) << c.what;
        }
    }
    try {
        // The message counts from one for the user: column 2 and row 4 are reported as "coluna 3"
        // and "linha 5".
        WriteExcelLabel(buffer, 2, 4, QString(65528, QLatin1Char('x')));
        ADD_FAILURE() << "a text past the record written";
    } catch (const orv::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O texto da linha 5, coluna 3, tem 65.528 caracteres; uma célula da planilha comporta no máximo 65.527."));
    }
    // The longest text fills the 16-bit record length exactly.
    bytes.clear();
    buffer.seek(0);
    WriteExcelLabel(buffer, 0, 0, QString(65527, QLatin1Char('x')));
    // 65,527 + 8 = 65,535, which is FFFF; one more character would not fit the field.
    EXPECT_EQ(bytes.left(4), hex("0402 FFFF"));
}

} // namespace
