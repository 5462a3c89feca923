/*
 * Keeps tooltips visible for a time the program sets, through an event filter on the application
 * object that shows them itself. The pause is one value for the whole process; zero or less lets
 * the events pass on to Qt.
 */
#include "CmLib/ui/common/HintPause.h"

#include <QtCore/QPointer>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QWidget>

namespace orv::ui {

namespace {

int pause = 0;

// Shows every tooltip for the pause (Qt's own tooltips hide after about ten seconds).
class HintPauseFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || pause <= 0 || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->toolTip().isEmpty())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), pause);
        // Stops the event here, or the widget would show the tooltip again with Qt's own time.
        return true;
    }
};

} // namespace

void setHintHidePause(int milliseconds)
{
    static QPointer<HintPauseFilter> filter;
    pause = milliseconds;
    // Without an application object the value is just stored, and a later call has to install the
    // filter.
    if (!filter && QCoreApplication::instance()) {
        filter = new HintPauseFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

int hintHidePause()
{
    return pause;
}

} // namespace orv::ui
