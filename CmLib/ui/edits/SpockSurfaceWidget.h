#pragma once

#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/edits/SpockSurface.h"

#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QMenu>

namespace orv::ui {

// A Qt editor made a surface: it hands its keys, input, focus changes and context menu to
// the edit, which runs its rules and lets the editor's own handling follow.
template <class Editor>
class SpockSurfaceWidget : public Editor, public SpockSurface
{
public:
    explicit SpockSurfaceWidget(TCmSpockCustom *edit) : Editor(edit), m_edit(edit)
    {
        // Text dropped in would change the field without the edit's rules.
        this->setAcceptDrops(false);
    }

    QWidget *widget() override { return this; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        m_edit->SurfaceKeyPress(event, [this](QKeyEvent *key) { Editor::keyPressEvent(key); });
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        m_edit->SurfaceInputMethod(event, [this](QInputMethodEvent *input) { Editor::inputMethodEvent(input); });
    }
    void focusInEvent(QFocusEvent *event) override
    {
        Editor::focusInEvent(event);
        m_edit->SurfaceFocusIn(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        Editor::focusOutEvent(event);
        m_edit->SurfaceFocusOut(event);
    }
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = this->createStandardContextMenu();
        m_edit->PrepareContextMenu(menu);
        menu->exec(event->globalPos());
        delete menu;
    }

    TCmSpockCustom *m_edit;
};

} // namespace orv::ui
