/*
 * Keeps an item's enabled state in a dynamic property of the action, beside Qt's own flag.
 */
#include "CmLib/ui/entry/MenuItems.h"

#include <QtGui/QAction>

namespace orv::ui {

namespace {
constexpr char enabledProperty[] = "ItemEnabled";
}

void SetItemEnabled(QAction *item, bool enabled)
{
    item->setProperty(enabledProperty, enabled);
    item->setEnabled(enabled);
}

bool ItemEnabled(const QAction *item)
{
    const QVariant own = item->property(enabledProperty);
    // An item never given a state counts as enabled.
    return own.isValid() ? own.toBool() : true;
}

} // namespace orv::ui
