#include "CmLib/ui/common/CmColors.h"

#include <QtGui/QPalette>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

// The classic Windows scheme, by colour index ($RRGGBB here, as Qt reads it).
constexpr QRgb SystemColors[] = {
    0xD4D0C8, // 0 scroll bar
    0x3A6EA5, // 1 desktop
    0x0A246A, // 2 active caption
    0x808080, // 3 inactive caption
    0xD4D0C8, // 4 menu
    0xFFFFFF, // 5 window
    0x000000, // 6 window frame
    0x000000, // 7 menu text
    0x000000, // 8 window text
    0xFFFFFF, // 9 caption text
    0xD4D0C8, // 10 active border
    0xD4D0C8, // 11 inactive border
    0x808080, // 12 application workspace
    0x0A246A, // 13 highlight
    0xFFFFFF, // 14 highlight text
    0xD4D0C8, // 15 button face
    0x808080, // 16 button shadow
    0x808080, // 17 grey text
    0x000000, // 18 button text
    0xD4D0C8, // 19 inactive caption text
    0xFFFFFF, // 20 button highlight
    0x404040, // 21 3D dark shadow
    0xD4D0C8, // 22 3D light
    0x000000, // 23 tooltip text
    0xFFFFE1, // 24 tooltip background
    0xB5B5B5, // 25 (unused index)
    0x000080, // 26 hot-tracked item
    0xA6CAF0, // 27 gradient of the active caption
    0xC0C0C0, // 28 gradient of the inactive caption
    0x0A246A, // 29 menu highlight
    0xD4D0C8, // 30 menu bar
};

void setRoles(QWidget *control, std::initializer_list<QPalette::ColorRole> roles, TColor color, ColorGroups groups)
{
    QPalette palette = control->palette();
    const QColor value = toQColor(color);
    for (QPalette::ColorRole role : roles) {
        palette.setColor(QPalette::Active, role, value);
        palette.setColor(QPalette::Inactive, role, value);
        if (groups == ColorGroups::All)
            palette.setColor(QPalette::Disabled, role, value);
    }
    control->setPalette(palette);
}

} // namespace

QColor toQColor(TColor color)
{
    if (color & clSystemColor) {
        const unsigned index = unsigned(color) & 0xFF;
        return QColor(index < std::size(SystemColors) ? SystemColors[index] : 0);
    }
    const auto bgr = std::uint32_t(color);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void setControlColor(QWidget *control, TColor color, ColorGroups groups)
{
    // Only the role the control paints its own background with: containers hand their colour on
    // to the controls inside (as a parent colour does), but never to their edits' background.
    if (qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractScrollArea *>(control))
        setRoles(control, {QPalette::Base}, color, groups);
    else if (qobject_cast<QAbstractButton *>(control))
        setRoles(control, {QPalette::Button, QPalette::Window}, color, groups);
    else
        setRoles(control, {QPalette::Window}, color, groups);
}

void setControlFontColor(QWidget *control, TColor color, ColorGroups groups)
{
    setRoles(control, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color, groups);
}

} // namespace orv::ui
