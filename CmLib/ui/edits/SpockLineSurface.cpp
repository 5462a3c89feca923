/*
 * Reports the line editor's text changes to its edit and works out what typing would leave, on a
 * copy, without touching the editor.
 */
#include "CmLib/ui/edits/SpockLineSurface.h"

namespace orv::ui {

SpockLineSurface::SpockLineSurface(TCmSpockCustom *edit) : SpockSurfaceWidget<QLineEdit>(edit)
{
    QObject::connect(this, &QLineEdit::textChanged, edit, [edit] { edit->SurfaceTextChanged(); });
}

QString SpockLineSurface::textAfterTyping(const QString &typed) const
{
    QString after = QLineEdit::text();
    // selectionStart() is -1 when nothing is selected, so the cursor position serves then.
    if (hasSelectedText())
        return after.replace(selectionStart(), selectionLength(), typed);
    return after.insert(cursorPosition(), typed);
}

} // namespace orv::ui
