/*
 * Encodes spreadsheet records and writes them to a stream. Each record is a 16-bit type, a 16-bit
 * body length and the body, low byte first. WriteExcelLabel checks row, column and text before it
 * writes, so a refused cell leaves the stream as it was.
 */
#include "CmLib/ui/export/ExcelRecords.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/Windows1252.h"

#include <QtCore/QIODevice>
#include <QtCore/QLocale>

namespace {

// Record types and the fixed part of the beginning-of-file record (version 0, worksheet).
constexpr quint16 bofRecord = 0x0809;
constexpr quint16 labelRecord = 0x0204;
constexpr quint16 eofRecord = 0x000A;
constexpr quint16 bofBody[] = {0x0000, 0x0010, 0x0000, 0x0000};
// Four 16-bit values, hence 8 bytes ahead of the text.
constexpr quint16 labelFixedLength = 8;  // row, column, format index, text length

// Low byte first whatever the machine: 0x0809 becomes 09 08.
void put16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

void write(QIODevice &stream, const QByteArray &bytes)
{
    // A short write counts as a failure too, since a record cut off would spoil all that follows.
    if (stream.write(bytes) != bytes.size())
        throw orv::Exception(QStringLiteral("Erro ao gravar a planilha: %1").arg(stream.errorString()));
}

QString number(int value)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value);
}

} // namespace

namespace orv::excel {

void writeBof(QIODevice &stream)
{
    QByteArray bytes;
    put16(bytes, bofRecord);
    // The length is in bytes, not values: four of 2 bytes give 8.
    put16(bytes, sizeof bofBody);
    for (quint16 value : bofBody)
        put16(bytes, value);
    write(stream, bytes);
}

void writeEof(QIODevice &stream)
{
    QByteArray bytes;
    put16(bytes, eofRecord);
    // The record has no body, so its length is 0 and it takes 4 bytes in all.
    put16(bytes, 0);
    write(stream, bytes);
}

} // namespace orv::excel

void WriteExcelLabel(QIODevice &stream, int column, int row, const QString &text)
{
    if (row < 0 || row > orv::excel::maxRow)
        throw orv::Exception(QStringLiteral("A planilha comporta no máximo %1 linhas além da linha de títulos.")
                                 .arg(number(orv::excel::maxRow)));
    // Columns count from 0, so the message gives maxColumn + 1 as the number that fit.
    if (column < 0 || column > orv::excel::maxColumn)
        throw orv::Exception(QStringLiteral("A planilha comporta no máximo %1 colunas.").arg(number(orv::excel::maxColumn + 1)));
    // Converted before the length check, because the limit and the lengths in the record are those
    // of the encoded bytes, not of the QString.
    const QByteArray bytes = orv::toWindows1252(text);
    // The row and column as a spreadsheet program numbers them.
    if (bytes.size() > orv::excel::maxTextBytes)
        throw orv::Exception(QStringLiteral("O texto da linha %1, coluna %2, tem %3 caracteres; uma célula da planilha comporta no máximo %4.")
                                 .arg(row + 1)
                                 .arg(column + 1)
                                 .arg(number(int(bytes.size())), number(orv::excel::maxTextBytes)));
    QByteArray record;
    // The 4 is the type and the length, which the length field itself leaves out. A text of 5
    // bytes gives a length of 8 + 5 = 13 and a record of 17 bytes.
    record.reserve(4 + labelFixedLength + bytes.size());
    put16(record, labelRecord);
    put16(record, quint16(labelFixedLength + bytes.size()));
    put16(record, quint16(row));
    put16(record, quint16(column));
    put16(record, 0);  // format index
    put16(record, quint16(bytes.size()));
    record.append(bytes);
    write(stream, record);
}
