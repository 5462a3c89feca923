#pragma once

#include <QtCore/QString>

class QObject;
class QWidget;

namespace orv::ui {

// The properties every control and component of a window layout has, kept where any piece of
// code finds them whatever the control's class: Tag and TabOrder as the object's properties
// (the data layer reads "Tag" the same way), the hint beside the tooltip.

int tagOf(const QObject *component);
void setTag(QObject *component, int tag);

// A hint is "short|long": the tooltip shows the short part, the status bar the long part.
QString hintOf(const QWidget *control);
void setHint(QWidget *control, const QString &hint);
bool showHintOf(const QWidget *control);
void setShowHint(QWidget *control, bool show);
QString shortHint(const QString &hint);   // the text before the first "|", or all of it
QString longHint(const QString &hint);    // the text after the first "|", or all of it

// The position among the controls of its container that the Tab key and Enter follow; −1
// when the layout gave none (the order of creation then holds).
int tabOrderOf(const QWidget *control);
void setTabOrder(QWidget *control, int order);
bool tabStopOf(const QWidget *control);
void setTabStop(QWidget *control, bool stop);

// The control's own Visible: it shows whenever its container shows (Qt counts the controls of
// a window that was never shown as hidden).
bool visibleOf(const QWidget *control);

// Whether the control and the window that holds it accept the focus now (visible, enabled,
// taking focus at all).
bool canFocus(const QWidget *control);

} // namespace orv::ui

namespace orv::ui {

// Moves the focus from a control to the next (previous) one of its window that takes it, as
// the Tab key does.
void moveFocus(QWidget *from, bool forward);

// The control a focused widget edits for: a control that edits through an inner widget (a
// data-aware edit, an editable combo box) hands the focus to it as its focus proxy.
QWidget *activeControlOf(QWidget *focusWidget);

} // namespace orv::ui
