#include "SpockLineSurface.h"

namespace orv::ui {

SpockLineSurface::SpockLineSurface(TCmSpockCustom *edit) : SpockSurfaceWidget<QLineEdit>(edit)
{
    QObject::connect(this, &QLineEdit::textChanged, edit, [edit] { edit->SurfaceTextChanged(); });
}

} // namespace orv::ui
