#pragma once

#include "CmLib/core/framework/OrvTypes.h"
#include "CmLib/ui/common/CmColors.h"

#include <QtGui/QPixmap>

namespace orv::ui {

// The speed buttons' coloured icons: for each colour its bitmap (31 × 21 pixels, the button's
// two glyph images side by side: enabled, then disabled) and the font colour that goes with it.
struct SpeedButtonIcon
{
    TOrvIconColor icon;
    const char *resource;
    TColor fontColor;
};

// The row of a coloured icon; none for bcCustom (the layout's own glyph stays).
const SpeedButtonIcon *speedButtonIcon(TOrvIconColor icon);

// The bitmap of a resource of the table above.
QPixmap speedButtonBitmap(const SpeedButtonIcon &icon);

} // namespace orv::ui
