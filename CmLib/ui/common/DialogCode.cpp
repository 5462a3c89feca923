/*
 * Answers which keys a control keeps from its window, as a sum of DialogCode bits: the control's
 * own property first, else a value by widget kind, else 0.
 */
#include "DialogCode.h"

#include <QtCore/QVariant>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTextEdit>

namespace orv::ui {

int dialogCodeOf(const QWidget *control)
{
    if (!control)
        return 0;
    const QVariant own = control->property("DialogCode");
    // A property set to 0 counts as an answer too and keeps the kinds below from being asked.
    if (own.isValid())
        return own.toInt();
    // Multi-line edits answer 1 + 4 + 8 = 13.
    if (qobject_cast<const QPlainTextEdit *>(control) || qobject_cast<const QTextEdit *>(control))
        return WantArrows | WantAllKeys | WantChars;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QAbstractItemView *>(control)
        || qobject_cast<const QComboBox *>(control))
        return WantArrows | WantChars;
    if (qobject_cast<const QAbstractSpinBox *>(control) || qobject_cast<const QAbstractSlider *>(control)
        || qobject_cast<const QTabBar *>(control))
        return WantArrows;
    return 0;
}

} // namespace orv::ui
