// A program of the family as the module switch meets it. Started by a sibling, it writes how
// it was started into the record file ($MENU_SIBLING_RECORD) and ends. With "--running <id>"
// it is the running copy of module <id>: a main-menu window, minimized, that writes "ready"
// once it listens and "brought forward" when a sibling restores it, and then ends.
#include "CmLib/core/framework/OrvVars.h"
#include "CmLib/ui/common/Application.h"
#include "CmLib/ui/menu/ClsMenuForm.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QWindowStateChangeEvent>

#include <memory>

namespace {

void record(const QStringList &fields)
{
    QFile file(qEnvironmentVariable("MENU_SIBLING_RECORD"));
    if (file.open(QIODevice::Append))
        file.write(fields.join(u'\t').toUtf8() + '\n');
}

// Ends the program once the window comes back from being minimized.
class RestoreWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            const auto *change = static_cast<QWindowStateChangeEvent *>(event);
            const auto *window = static_cast<QWidget *>(watched);
            if ((change->oldState() & Qt::WindowMinimized) && !(window->windowState() & Qt::WindowMinimized)) {
                record({QStringLiteral("brought forward")});
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    orv::ui::Application app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const QString program = QFileInfo(arguments.takeFirst()).fileName();
    if (arguments.value(0) != QStringLiteral("--running")) {
        record(QStringList{QStringLiteral("started"), program} + arguments);
        return 0;
    }
    OrvModuleID = arguments.value(1).toInt();
    std::unique_ptr<TClsMenuForm> menu(TClsForm::Create<TClsMenuForm>(nullptr));
    RestoreWatch watch;
    menu->installEventFilter(&watch);
    menu->showMinimized();
    record({QStringLiteral("ready")});
    // Nobody came: the test failed; do not stay behind.
    QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(1); });
    return app.exec();
}
