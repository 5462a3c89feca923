#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// CNAB files on disk: Windows-1252, one byte per character, lines ended by CR LF. A file
// read may end its lines with LF alone and may lack the final line break; empty lines and an
// end-of-file character (0x1A) after its last record are not records.
namespace orv::CnabFile {

QStringList parse(QByteArrayView bytes);
QByteArray serialize(const QStringList &lines);

// Fail with a Portuguese message naming the file.
QStringList read(const QString &path);
void write(const QString &path, const QStringList &lines);

} // namespace orv::CnabFile
