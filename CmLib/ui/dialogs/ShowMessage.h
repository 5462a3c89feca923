#pragma once

#include <QtCore/QString>

namespace orv::ui {

// The plain message box: the text, the program's title as the caption, no icon, an OK button.
void ShowMessage(const QString &text);

} // namespace orv::ui
