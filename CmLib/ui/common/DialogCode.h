#pragma once

class QWidget;

namespace orv::ui {

// Which keys a control takes for itself (the rest are dialog keys of its window). A control
// states its own in the "DialogCode" property; Qt's edits, lists and sliders answer by kind.
enum DialogCode { WantArrows = 1, WantTab = 2, WantAllKeys = 4, WantChars = 8 };
int dialogCodeOf(const QWidget *control);

} // namespace orv::ui
