#include "CmLib/ui/controls/CmMemo.h"

#include "CmLib/ui/common/CommonProperties.h"

#include <QtGui/QKeyEvent>

TCmMemo::TCmMemo(QWidget *parent) : QPlainTextEdit(parent), m_commonProperties(new TCommonProperties(this))
{
    resize(185, 89);
}

TCmMemo::~TCmMemo() = default;

void TCmMemo::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
    // A memo takes every key; Escape still reaches the window's Cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        m_commonProperties->ForwardEscapeToWindow();
}
