#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// CNAB files on disk: Windows-1252, one byte per character, lines ended by CR LF. A file
// read may end its lines with LF alone and may lack the final line break. Its lines are given
// as the file holds them: the empty lines and the end-of-file character (0x1A) Windows programs
// leave after the last record are dropped by the reader the lines are given to
// (OperacaoLeitura), as from lines a host split itself.
namespace orv::CnabFile {

QStringList parse(QByteArrayView bytes);
QByteArray serialize(const QStringList &lines);

// Fail with a Portuguese message naming the file.
QStringList read(const QString &path);
void write(const QString &path, const QStringList &lines);

} // namespace orv::CnabFile
