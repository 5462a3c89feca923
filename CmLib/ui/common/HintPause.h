#pragma once

namespace orv::ui {

// How long a hint stays visible (the application's hint hide pause), in milliseconds; 0
// leaves Qt's own time.
void setHintHidePause(int milliseconds);
int hintHidePause();

} // namespace orv::ui
