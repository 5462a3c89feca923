/*
 * Keeps the layout properties of widgets as dynamic Qt properties and answers questions about
 * focus and visibility. Hint and ShowHint are stored apart and both setters rebuild the tooltip
 * from them, so the order of the calls does not matter. tabStopOf and canFocus decide together
 * which widgets moveFocus may stop at.
 */
#include "CmLib/ui/common/ControlProps.h"

#include <QtCore/QVariant>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

const char *const TagProperty = "Tag";
const char *const HintProperty = "Hint";
const char *const ShowHintProperty = "ShowHint";
const char *const TabOrderProperty = "TabOrder";

void updateToolTip(QWidget *control)
{
    control->setToolTip(showHintOf(control) ? shortHint(hintOf(control)) : QString());
}

} // namespace

int tagOf(const QObject *component)
{
    return component ? component->property(TagProperty).toInt() : 0;
}

void setTag(QObject *component, int tag)
{
    component->setProperty(TagProperty, tag);
}

QString hintOf(const QWidget *control)
{
    return control->property(HintProperty).toString();
}

void setHint(QWidget *control, const QString &hint)
{
    control->setProperty(HintProperty, hint);
    updateToolTip(control);
}

bool showHintOf(const QWidget *control)
{
    return control->property(ShowHintProperty).toBool();
}

void setShowHint(QWidget *control, bool show)
{
    control->setProperty(ShowHintProperty, show);
    updateToolTip(control);
}

QString shortHint(const QString &hint)
{
    // "Save|Saves the record" has its bar at 4: the short part is "Save", and longHint starts at 5
    // with "Saves the record".
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

int tabOrderOf(const QWidget *control)
{
    const QVariant order = control->property(TabOrderProperty);
    // 0 is a real position, so an unset property needs the separate answer -1.
    return order.isValid() ? order.toInt() : -1;
}

void setTabOrder(QWidget *control, int order)
{
    control->setProperty(TabOrderProperty, order);
}

bool tabStopOf(const QWidget *control)
{
    return (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void setTabStop(QWidget *control, bool stop)
{
    // The click focus stays: a control out of the tab order still takes the focus when clicked.
    control->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool visibleOf(const QWidget *control)
{
    // A new child widget counts as hidden in Qt before anyone hides it; only together with the
    // explicit mark does it mean that the program hid it.
    return !(control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

bool canFocus(const QWidget *control)
{
    if (!control || !control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus)
        return false;
    // While a modal window is open only it and the windows it opened take the focus.
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return true;
    const QWidget *window = control->window();
    while (window && window != modal)
        window = window->parentWidget();
    // The climb ended at the modal window, or at null for a window that does not descend from it.
    return window == modal;
}

} // namespace orv::ui

namespace orv::ui {

QWidget *activeControlOf(QWidget *focusWidget)
{
    QWidget *control = focusWidget;
    while (control && control->parentWidget() && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    return control;
}

} // namespace orv::ui

namespace orv::ui {

void moveFocus(QWidget *from, bool forward)
{
    QWidget *window = from->window();
    // Starting at the proxy keeps the step forward from landing on the inner widget of the same
    // control.
    QWidget *w = from->focusProxy() ? from->focusProxy() : from;
    for (QWidget *start = w;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // A full round without a taker leaves the focus where it is.
        if (!w || w == start)
            return;
        // Widgets with a proxy are passed over, as the widget they hand the focus to is judged at
        // its own place in the chain.
        if (w->window() == window && !w->focusProxy() && tabStopOf(w) && canFocus(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

} // namespace orv::ui
