/*
 * Builds a rich-text edit; a plain Escape goes to the base class first and is then forwarded to
 * the window as well.
 */
#include "CmLib/ui/controls/CmRichEdit.h"

#include "CmLib/ui/common/CommonProperties.h"

#include <QtGui/QKeyEvent>

TCmRichEdit::TCmRichEdit(QWidget *parent) : QTextEdit(parent), m_commonProperties(new TCommonProperties(this))
{
    resize(185, 89);
}

TCmRichEdit::~TCmRichEdit() = default;

void TCmRichEdit::keyPressEvent(QKeyEvent *event)
{
    QTextEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        m_commonProperties->ForwardEscapeToWindow();
}
