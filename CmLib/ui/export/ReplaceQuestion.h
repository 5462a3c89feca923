#pragma once

#include <QtCore/QString>

namespace orv {

// Asks before a save replaces an existing file: "<name> já existe.\nDeseja substituí-lo?",
// No by default. Answers whether the file may be replaced (true when there is none).
bool confirmFileReplace(const QString &fileName);

} // namespace orv
