#pragma once

#include <QtCore/QList>

class QWidget;

namespace orv::ui {

// The controls of a container in tab order, nested ones included: each control is followed by
// the controls inside it, each container's own in the order of their TabOrder (the order of
// creation where the layout gave none), as the window layouts count it.
QList<QWidget *> tabOrderList(QWidget *container);

// The container a control counts as inside: its parent, or the page control for a page.
QWidget *controlParent(const QWidget *control);

// Sets Qt's focus chain of the window to the layout's nested tab order.
void applyTabOrder(QWidget *window);

} // namespace orv::ui
