#include "CmLib/ui/edits/CmSpockForm.h"

#include "CmLib/ui/controls/CmSpeedButton.h"
#include "CmLib/ui/edits/CmSpockCustom.h"
#include "CmLib/ui/edits/CmSpockList.h"
#include "CmLib/ui/edits/SpockSurface.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>

TCmSpockForm::TCmSpockForm(TCmSpockCustom *edit, TCmSpockList *list)
    : QWidget(edit, Qt::Popup | Qt::FramelessWindowHint), m_edit(edit), m_list(list)
{
    setObjectName(QStringLiteral("SpockForm"));
    setFocusProxy(edit->Surface()->widget());
}

TCmSpockForm::~TCmSpockForm() = default;

void TCmSpockForm::keyPressEvent(QKeyEvent *event)
{
    if (m_list->EditKeyDown(event))
        return;
    QCoreApplication::sendEvent(m_edit->Surface()->widget(), event);
}

void TCmSpockForm::keyReleaseEvent(QKeyEvent *event)
{
    QCoreApplication::sendEvent(m_edit->Surface()->widget(), event);
}

// A press outside closes the popup (Qt's rule for popups). A press on the edit's speed button
// goes no further, so that the click closes the list instead of opening it again.
void TCmSpockForm::mousePressEvent(QMouseEvent *event)
{
    if (!rect().contains(event->position().toPoint())) {
        const TCmSpeedButton *button = m_edit->CmSpeedButton();
        if (button && button->rect().contains(button->mapFromGlobal(event->globalPosition().toPoint())))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    QWidget::mousePressEvent(event);
}

// Qt closes a popup on a press outside it or when the window loses the activation: the list
// then takes its selected item, as when the edit loses the focus.
void TCmSpockForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_list->DroppedDown())
        m_list->ClosedFromOutside();
}
