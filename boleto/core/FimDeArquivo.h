#pragma once

#include <QtCore/QStringList>

// What many Windows programs leave after a file's last record, which is no record: empty lines
// and one end-of-file character (Ctrl-Z), alone on a line or right after the record. The lines
// without them; the same list, shared and not copied, when the file ends at its last record.
// An empty line or a Ctrl-Z among the records stays, for the reader to refuse.
QStringList semFimDeArquivo(const QStringList &linhas);
