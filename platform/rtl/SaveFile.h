#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace orv {

// Replaces a file with the given bytes, whole or not at all (FileSaver). On failure answers
// false and, when asked, why ("Não há espaço suficiente no disco.", or the system's reason).
bool saveFile(const QString &fileName, QByteArrayView data, QString *error = nullptr);

} // namespace orv
