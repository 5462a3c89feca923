/*
 * Works out the nested tab order of a container and hands it to Qt as a chain of neighbouring
 * pairs. Candidates are gathered first as a flat list, then appendInOrder walks down from the
 * container, picking the children of each level through controlParent and sorting them.
 */
#include "CmLib/ui/common/TabOrder.h"

#include "CmLib/ui/common/ComponentOwner.h"
#include "CmLib/ui/common/ControlProps.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace orv::ui {

namespace {

// The controls the layout made (the owner's components), or the container's own widgets for
// controls made without a layout.
QList<QWidget *> candidatesUnder(QWidget *container)
{
    QList<QWidget *> widgets;
    // The owner's list covers the whole window, not just this container; appendInOrder narrows it
    // by starting its walk at the container.
    if (const ComponentOwner *owner = dynamic_cast<ComponentOwner *>(container->window())) {
        for (QObject *component : owner->Components())
            if (component->isWidgetType())
                widgets.append(static_cast<QWidget *>(component));
        if (!widgets.isEmpty())
            return widgets;
    }
    // Without a layout: the container's widgets, less the inner parts of Qt's own widgets and
    // the editors that work inside a control.
    for (QWidget *w : container->findChildren<QWidget *>()) {
        const bool inner = w->objectName().startsWith(QLatin1String("qt_"))
                           || (w->parentWidget() && w->parentWidget()->focusProxy() == w);
        if (!inner)
            widgets.append(w);
    }
    return widgets;
}

void appendInOrder(QWidget *container, const QList<QWidget *> &all, QList<QWidget *> &list)
{
    QList<QWidget *> children;
    // A control is reached through its parent, so one whose parent is not in the list is left out
    // with everything inside it.
    for (QWidget *w : all)
        if (controlParent(w) == container)
            children.append(w);
    auto key = [&all](QWidget *w) {
        const int order = tabOrderOf(w);
        // A control without an order of its own counts by its place in the list: at index 5 it
        // sorts between orders 4 and 6. The stable sort keeps list order for equal keys.
        return order >= 0 ? order : int(all.indexOf(w));
    };
    std::stable_sort(children.begin(), children.end(), [&](QWidget *a, QWidget *b) { return key(a) < key(b); });
    for (QWidget *child : children) {
        list.append(child);
        appendInOrder(child, all, list);
    }
}

} // namespace

QWidget *controlParent(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    // QTabWidget keeps its pages in an inner stacked widget, which is passed over here so that a
    // page counts as inside the tab widget.
    if (auto *stack = qobject_cast<QStackedWidget *>(parent))
        if (auto *pages = qobject_cast<QTabWidget *>(stack->parentWidget()))
            return pages;
    return parent;
}

QList<QWidget *> tabOrderList(QWidget *container)
{
    QList<QWidget *> list;
    appendInOrder(container, candidatesUnder(container), list);
    return list;
}

void applyTabOrder(QWidget *window)
{
    QWidget *previous = nullptr;
    for (QWidget *control : tabOrderList(window)) {
        // Controls that cannot take the focus, themselves or through a proxy, are skipped without
        // becoming the previous link, so the chain joins their neighbours.
        if (control->focusPolicy() == Qt::NoFocus && !control->focusProxy())
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

} // namespace orv::ui
