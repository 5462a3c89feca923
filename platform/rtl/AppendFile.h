#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace orv {

// Adds the bytes at the end of a file (made when missing), whole or not at all, for a log that
// several programs write at once. Each appender holds the file's lock while it writes, so no
// line lands inside another or is lost, as a rewrite of the whole file would lose another
// program's line written in the meantime; a write cut short (a full disk) is taken back. The
// file is synced before the answer. On failure answers false and, when asked, why in the
// user's words ("Não há espaço suficiente no disco.", fileErrorMessage).
bool appendFile(const QString &fileName, QByteArrayView data, QString *error = nullptr);

} // namespace orv
