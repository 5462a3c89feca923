/*
 * Pushes a wait cursor on Qt's override stack only under a GUI application and pops it only if it
 * was pushed.
 */
#include "CmLib/core/framework/WaitCursor.h"

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

namespace orv {

WaitCursor::WaitCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_shown = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace orv
