#pragma once

class QAction;

namespace orv::ui {

// A menu item's Enabled apart from its Visible: Qt disables an action it does not show, but
// the layouts' hidden items keep their shortcuts and their own enabled state.
void SetItemEnabled(QAction *item, bool enabled);
bool ItemEnabled(const QAction *item);

} // namespace orv::ui
