#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace orv {

// Replaces a file with the given bytes, atomically: the file changes only when every byte
// reached it. QSaveFile alone commits a file cut short by a full disk or a file size limit
// and reports success. On failure answers false and, when asked, why.
bool saveFile(const QString &fileName, QByteArrayView data, QString *error = nullptr);

} // namespace orv
