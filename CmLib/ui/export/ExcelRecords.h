#pragma once

#include <QtCore/QString>

class QIODevice;

// The minimal BIFF worksheet that spreadsheet programs open as an ".xls" file: a
// beginning-of-file record, one text cell record per cell and an end-of-file record. Numbers
// are 16 bits, least significant byte first; a text is its Windows-1252 bytes, without
// terminator. Rows and columns count from 0.
namespace orv::excel {

constexpr int maxRow = 0xFFFF;
constexpr int maxColumn = 0xFFFF;
// A text cell's record length is the text's length + 8, in 16 bits.
constexpr int maxTextBytes = 0xFFFF - 8;

void writeBof(QIODevice &stream);
void writeEof(QIODevice &stream);

} // namespace orv::excel

// Writes one text cell record. A row, column or text the record cannot hold raises
// orv::Exception before anything is written.
void WriteExcelLabel(QIODevice &stream, int column, int row, const QString &text);
