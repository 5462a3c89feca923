#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Every 8-bit text the system reads or writes (INI files, CNAB files, handheld text,
// logs, digest input, database text in character set NONE) is Windows-1252.
namespace orv {

// Characters Windows-1252 cannot represent become '?'.
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

// One character each way; unmappable characters give '?'.
char toWindows1252(QChar c);
QChar fromWindows1252(unsigned char c);

} // namespace orv
